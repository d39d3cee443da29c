// SPDX-License-Identifier: MIT
// Opening contact files: sorting what the user handed over by kind, and reading the contact
// files on a worker thread.
#include "model/AppModel.h"

#include "contacts/AddressFormat.h"
#include "contacts/ContactLoader.h"
#include "core/Text.h"
#include "model/DialogService.h"
#include "model/Settings.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString designExtension = u"quillo"_s;

QString lowerExtension(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

} // namespace

// What a load gives back to the main thread: the records, or the message that explains why
// there are none.
struct AppModel::LoadOutcome
{
    std::optional<LoadedFile> file;
    ContactFacts facts;
    QString error;
};

const QSet<QString> &AppModel::readableExtensions()
{
    static const QSet<QString> extensions{u"vcf"_s, u"vcard"_s, u"xlsx"_s,
                                          u"csv"_s, u"tsv"_s,   u"txt"_s};
    return extensions;
}

QString AppModel::homeRegion() const
{
    return m_homeRegion.isEmpty() ? AddressFormat::homeRegion() : m_homeRegion;
}

void AppModel::open(const QStringList &paths)
{
    QStringList designs;
    QStringList contacts;
    for (const QString &path : paths) {
        const QString extension = lowerExtension(path);
        if (extension == designExtension)
            designs.append(path);
        else if (readableExtensions().contains(extension))
            contacts.append(path);
    }

    for (const QString &path : std::as_const(designs))
        importDesign(path);

    if (contacts.isEmpty()) {
        if (designs.isEmpty()) {
            setErrorMessage(
                paths.isEmpty()
                    ? tr("“That file” can’t be opened. Drop a .vcf, .xlsx or .csv file.")
                    : tr("%1 can’t be opened. Drop a .vcf, .xlsx or .csv file.")
                          .arg(Text::quotedFileName(paths.constFirst())));
        }
        return;
    }

    // Only the most recently started load may change the model. An older load that ends
    // later (a slow workbook dropped before a small vCard file) would otherwise replace the
    // contacts the user chose last.
    const quint64 generation = ++m_loadGeneration;
    setLoading(true);
    const QString region = homeRegion();
    auto *watcher = new QFutureWatcher<LoadOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, contacts] {
        watcher->deleteLater();
        applyLoad(generation, contacts, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([contacts, region, load = m_loadContacts]() {
        LoadOutcome outcome;
        try {
            Result<LoadedFile> loaded = load(contacts, region);
            if (loaded) {
                outcome.file = std::move(loaded).value();
                outcome.facts = ContactFacts::of(outcome.file->records);
            } else
                outcome.error = loaded.error().message;
        } catch (const std::exception &) {
            // Out of memory on a huge file is the only way here; the files stay unread.
            outcome.error = tr("Couldn’t read %1.").arg(Text::quotedFileName(contacts.constFirst()));
        }
        return outcome;
    }));
}

void AppModel::applyLoad(quint64 generation, const QStringList &paths, LoadOutcome outcome)
{
    if (generation != m_loadGeneration)
        return; // a newer load has started; its result is the one that counts

    if (outcome.file) {
        outcome.file->sources = paths;
        // The open dialog starts here next time (never in the bundled sample's resources).
        if (!paths.constFirst().startsWith(u":/"_s))
            settings().setContactsFolder(QFileInfo(paths.constFirst()).absolutePath());
        applyFile(std::move(outcome.file), std::move(outcome.facts));
        setSaved(std::nullopt);
        std::optional<qint64> first;
        // Read through a const list: a non-const loop would detach and deep-copy the records
        // that the finished load still shares.
        for (const ContactRecord &record : std::as_const(m_file->records)) {
            if (record.hasAddress()) {
                first = record.id;
                break;
            }
        }
        // The new records need a new preview even when the first addressed id is the same
        // number as before.
        if (first == m_repeatContactID)
            refreshPreview();
        else
            setRepeatContactID(first);
    } else {
        setErrorMessage(outcome.error);
    }
    setLoading(false);
}

void AppModel::chooseFiles()
{
    if (!m_dialogs)
        return;
    const QStringList paths = m_dialogs->chooseFilesToOpen(OpenDialogRequest{
        {FileType::VCard, FileType::CommaSeparated, FileType::TabSeparated, FileType::Workbook},
        true,
        tr("Open"),
        settings().contactsFolder()});
    if (!paths.isEmpty())
        open(paths);
}

QString AppModel::sampleContactsPath()
{
    // A resource of this static library, registered where it is first asked for.
    static const bool registered = [] {
        Q_INIT_RESOURCE(samples);
        return true;
    }();
    Q_UNUSED(registered);
    return u":/quillo/samples/Sample Contacts.vcf"_s;
}

void AppModel::openSampleContacts()
{
    open({sampleContactsPath()});
}

QString AppModel::saveFolder() const
{
    const QString first = m_file && !m_file->sources.isEmpty() ? m_file->sources.constFirst()
                                                                : QString();
    if (first.isEmpty() || first.startsWith(u":/"_s))
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(first).absolutePath();
}
