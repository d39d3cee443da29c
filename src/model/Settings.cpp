// SPDX-License-Identifier: MIT
#include "model/Settings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Keeps the settings in memory and writes changes to a QSettings store in the background. The
// constructor loads the stored keys into m_values, and the getters work from memory after that.
// Setters go through change(), which queues the change in m_pending; a timer then hands the whole
// queue to a one-thread pool. The label style and the contact choices become JSON only on that
// thread, so once set they are read from the typed copies m_style and m_contactChoices. flush()
// writes what is left at quit and on destruction.
const QString templateIDKey = u"templateID"_s;
const QString includeWithoutAddressKey = u"includeWithoutAddress"_s;
const QString labelStyleKey = u"labelStyle"_s;
const QString currentDesignNameKey = u"currentDesignName"_s;
const QString videoTipDismissedAtKey = u"videoTipDismissedAt"_s;
const QString contactChoicesKey = u"contactChoices"_s;
const QString windowGeometryKey = u"windowGeometry"_s;
const QString contactsFolderKey = u"contactsFolder"_s;

// Layouts stored by early versions printed the ready-made name line; the separate name
// fields replaced it, so such a stored layout means "the default".
const QString oldDefaultLayout = u"{Name on Label}\n{Full Address}"_s;

// A QSettings object is used by one thread only: each side opens its own.
std::unique_ptr<QSettings> openStore(const QString &iniPath)
{
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>(u"Quillo"_s, u"Quillo"_s);
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

// Runs inside the writer job, so a style that changes often is serialized once per batch and not
// once per change.
QByteArray styleJson(const LabelStyle &style)
{
    return QJsonDocument(style.toJson()).toJson(QJsonDocument::Compact);
}

// Fingerprints as Base64 of their big-endian bytes: 12 characters each, where a JSON array of
// numbers would take 20 and lose precision in JSON's doubles.
QString encodeFingerprints(const QList<quint64> &fingerprints)
{
    // May start uninitialized because the loop fills it completely: fingerprint i takes the eight
    // bytes from i * 8.
    QByteArray bytes(fingerprints.size() * qsizetype(sizeof(quint64)), Qt::Uninitialized);
    for (qsizetype i = 0; i < fingerprints.size(); ++i)
        qToBigEndian(fingerprints.at(i), bytes.data() + i * qsizetype(sizeof(quint64)));
    return QString::fromLatin1(bytes.toBase64());
}

QList<quint64> decodeFingerprints(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QList<quint64> fingerprints;
    fingerprints.reserve(bytes.size() / qsizetype(sizeof(quint64)));
    // Takes whole groups of eight bytes only: 20 decoded bytes give two fingerprints and the last
    // four are ignored.
    for (qsizetype at = 0; at + qsizetype(sizeof(quint64)) <= bytes.size(); at += sizeof(quint64))
        fingerprints.append(qFromBigEndian<quint64>(bytes.constData() + at));
    return fingerprints;
}

QString choicesJson(const QList<Settings::ContactChoiceMemory> &choices)
{
    QJsonArray array;
    for (const Settings::ContactChoiceMemory &choice : choices) {
        // The key names must match those parseChoices() looks up.
        array.append(QJsonObject{
            {u"files"_s, QJsonArray::fromStringList(choice.files)},
            {u"skipDuplicates"_s, choice.skipDuplicates},
            {u"deselected"_s, encodeFingerprints(choice.deselected)},
            {u"selected"_s, encodeFingerprints(choice.selected)},
        });
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// What cannot be read is forgotten: a choice is a convenience, never worth an error.
QList<Settings::ContactChoiceMemory> parseChoices(const QString &json)
{
    QList<Settings::ContactChoiceMemory> choices;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Text that is not a JSON array gives an empty array here, and so no choices.
    const QJsonArray array = document.array();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        Settings::ContactChoiceMemory choice;
        for (const QJsonValue &file : object.value(u"files"_s).toArray()) {
            if (file.isString())
                choice.files.append(file.toString());
        }
        // The file list is what contactChoice() searches by, so an entry without one is of no use.
        if (choice.files.isEmpty())
            continue;
        // A missing flag reads as true, the value setContactChoice() takes as the default.
        choice.skipDuplicates = object.value(u"skipDuplicates"_s).toBool(true);
        choice.deselected = decodeFingerprints(object.value(u"deselected"_s).toString());
        choice.selected = decodeFingerprints(object.value(u"selected"_s).toString());
        choices.append(std::move(choice));
        // The list is stored newest first, so stopping at the limit keeps the newest entries.
        if (choices.size() == Settings::rememberedChoices)
            break;
    }
    return choices;
}

} // namespace

Settings::Settings(const QString &iniPath) : m_iniPath(iniPath)
{
    {
        const std::unique_ptr<QSettings> store = openStore(m_iniPath);
        const QStringList keys = store->allKeys();
        for (const QString &key : keys)
            m_values.insert(key, store->value(key));
    }
    // With a single thread the batches run in the order they were queued, so an older value cannot
    // overwrite a newer one.
    m_writer.setMaxThreadCount(1);
    m_writeTimer.setSingleShot(true);
    // The timer also serves as context object for the connection below, which therefore ends with
    // this object if the application lives on.
    QObject::connect(&m_writeTimer, &QTimer::timeout, [this] { writePending(); });
    // The application object may outlive the model that owns this store (or never delete
    // it); quitting writes what is pending either way.
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_writeTimer, [this] { flush(); });
}

Settings::~Settings()
{
    flush();
}

QVariant Settings::value(const QString &key) const
{
    return m_values.value(key);
}

// A change carries a ready value, a style, or a function that makes the value on the writer
// thread; with none of them set it removes the key.
void Settings::change(const QString &key, Change change)
{
    if (change.value) {
        m_values.insert(key, *change.value);
    } else if (!change.style && !change.make) {
        // For a style or a function the old entry in m_values stays, hidden by the typed copy its
        // setter has already stored.
        m_values.remove(key);
    }
    // Only the first change of a batch starts this clock, so it measures the age of the oldest
    // one.
    if (m_pending.isEmpty())
        m_oldestPending.start();
    // Replaces a change of the same key that is still queued, so only the last value is written.
    m_pending.insert(key, std::move(change));
    // Every change restarts the wait, but never past the oldest change's deadline: while the
    // user keeps typing nothing is written, and still nothing waits longer than
    // longestDelayMs should the typing never pause.
    const qint64 left = longestDelayMs - m_oldestPending.elapsed();
    // Were the two delays 1000 and 5000 ms, a change coming 4600 ms after the oldest would wait
    // 400 ms, and one after 5000 ms would wait none.
    m_writeTimer.start(int(std::clamp<qint64>(left, 0, writeDelayMs)));
}

void Settings::writePending()
{
    // flush() gets here while the timer may still be running.
    m_writeTimer.stop();
    if (m_pending.isEmpty())
        return;
    // The job owns its path and its changes and touches no member, so the main side can go on
    // queuing. The exchange leaves m_pending empty, which makes the next change begin a new batch.
    m_writer.start([iniPath = m_iniPath, changes = std::exchange(m_pending, {})] {
        const std::unique_ptr<QSettings> store = openStore(iniPath);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it->style)
                store->setValue(it.key(), styleJson(*it->style));
            else if (it->make)
                store->setValue(it.key(), it->make());
            else if (it->value)
                store->setValue(it.key(), *it->value);
            else
                store->remove(it.key());
        }
        // Writes the batch out before the job ends, and the job's end is what flush() waits for.
        store->sync();
    });
}

// Blocks until the writer is idle. It waits for batches handed over earlier even if nothing is
// pending now, and a second call, such as the destructor's after quitting, finds nothing left to
// do.
void Settings::flush()
{
    writePending();
    m_writer.waitForDone();
}

// ---- The keys ------------------------------------------------------------------------------

std::optional<QString> Settings::templateID() const
{
    const QVariant stored = value(templateIDKey);
    return stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
}

void Settings::setTemplateID(const QString &id)
{
    change(templateIDKey, {QVariant(id), std::nullopt});
}

bool Settings::includeWithoutAddress() const
{
    // A key that was never stored reads as false.
    return value(includeWithoutAddressKey).toBool();
}

void Settings::setIncludeWithoutAddress(bool include)
{
    change(includeWithoutAddressKey, {QVariant(include), std::nullopt});
}

// Falls back to a default style when nothing is stored, when the stored text is not a JSON object,
// or when LabelStyle rejects it.
LabelStyle Settings::labelStyle() const
{
    // Must come first: after setLabelStyle() the entry in m_values is still the one loaded at the
    // start.
    if (m_style)
        return *m_style;
    const QVariant stored = value(labelStyleKey);
    if (!stored.isValid())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray());
    if (!document.isObject())
        return {};
    std::optional<LabelStyle> style = LabelStyle::fromJson(document.object());
    if (!style)
        return {};
    // Only the layout is replaced, and only in the returned style; the stored JSON stays as it is
    // until a style is set.
    if (style->layout == oldDefaultLayout)
        style->layout = LabelStyle::defaultLayout();
    return *style;
}

void Settings::setLabelStyle(const LabelStyle &style)
{
    m_style = style;
    change(labelStyleKey, {std::nullopt, style});
}

std::optional<QString> Settings::currentDesignName() const
{
    const QVariant stored = value(currentDesignNameKey);
    return stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
}

void Settings::setCurrentDesignName(const std::optional<QString> &name)
{
    // No name means a change with nothing set, which removes the key, so the getter gives nullopt
    // again.
    change(currentDesignNameKey, {name ? std::optional<QVariant>(*name) : std::nullopt,
                                  std::nullopt});
}

double Settings::videoTipDismissedAt() const
{
    return value(videoTipDismissedAtKey).toDouble();
}

void Settings::setVideoTipDismissedAt(double seconds)
{
    change(videoTipDismissedAtKey, {QVariant(seconds), std::nullopt});
}

// Parses the stored JSON on the first call only. The reference is to m_contactChoices, whose
// content setContactChoice() replaces.
const QList<Settings::ContactChoiceMemory> &Settings::contactChoices() const
{
    if (!m_contactChoices)
        m_contactChoices = parseChoices(value(contactChoicesKey).toString());
    return *m_contactChoices;
}

std::optional<Settings::ContactChoiceMemory> Settings::contactChoice(const QStringList &files) const
{
    for (const ContactChoiceMemory &choice : contactChoices()) {
        // The lists must be equal in order too: the same files in another order are another
        // choice.
        if (choice.files == files)
            return choice;
    }
    return std::nullopt;
}

// Puts the choice at the front of the list, which keeps the most recently set first, and trims the
// old end.
void Settings::setContactChoice(const ContactChoiceMemory &memory)
{
    QList<ContactChoiceMemory> choices = contactChoices();
    const auto old = std::find_if(choices.cbegin(), choices.cend(),
                                  [&memory](const ContactChoiceMemory &choice) {
                                      return choice.files == memory.files;
                                  });
    // Skipping duplicates with no exceptions is the default, so it is not stored, and setting it
    // erases an earlier entry.
    const bool forget = memory.skipDuplicates && memory.deselected.isEmpty()
                        && memory.selected.isEmpty();
    if (old != choices.cend()) {
        // Nothing to write if the same choice is already in front; an equal one further back still
        // has to move up.
        if (!forget && old == choices.cbegin() && *old == memory)
            return;
        choices.erase(old);
    } else if (forget) {
        return;
    }
    if (!forget)
        choices.prepend(memory);
    while (choices.size() > rememberedChoices)
        choices.removeLast();
    qsizetype fingerprints = 0;
    // Cuts the list where the running total passes the limit, but never drops the newest entry.
    // Were the limit 1000, entries of 600, 300 and 200 fingerprints would keep the first two, and
    // a first entry of 1200 would stay alone.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        fingerprints += choices.at(i).deselected.size() + choices.at(i).selected.size();
        if (i > 0 && fingerprints > rememberedFingerprints) {
            choices.resize(i);
            break;
        }
    }
    m_contactChoices = choices;
    // An empty list removes the key. Otherwise the function holds its own copy of the list, so the
    // writer thread can encode it while this object changes.
    if (choices.isEmpty())
        change(contactChoicesKey, {std::nullopt, std::nullopt});
    else
        change(contactChoicesKey, {std::nullopt, std::nullopt,
                                   [choices] { return QVariant(choicesJson(choices)); }});
}

QByteArray Settings::windowGeometry() const
{
    return value(windowGeometryKey).toByteArray();
}

void Settings::setWindowGeometry(const QByteArray &geometry)
{
    // An unchanged geometry queues no write.
    if (geometry != windowGeometry())
        change(windowGeometryKey, {QVariant(geometry), std::nullopt});
}

QString Settings::contactsFolder() const
{
    return value(contactsFolderKey).toString();
}

void Settings::setContactsFolder(const QString &folder)
{
    // A folder never stored reads as "", so setting "" then writes nothing.
    if (folder != contactsFolder())
        change(contactsFolderKey, {QVariant(folder), std::nullopt});
}
