// SPDX-License-Identifier: MIT
// Saved designs: the list of names, the current design and its stored name, saving, loading,
// reverting, deleting, importing and exporting designs.
#include "model/AppModel.h"

#include "core/Text.h"
#include "designs/DesignLibrary.h"
#include "model/DialogService.h"
#include "model/Settings.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Names are compared as the user sees them: a name typed with a precomposed "é" is the same
// name as one stored with "e" and a combining accent.
bool containsName(const QStringList &names, const QString &name)
{
    return std::any_of(names.cbegin(), names.cend(), [&name](const QString &candidate) {
        return Text::canonicallyEqual(candidate, name);
    });
}

} // namespace

void AppModel::setDesignNames(const QStringList &names)
{
    if (names == m_designNames)
        return;
    m_designNames = names;
    emit designNamesChanged();
}

void AppModel::setCurrentDesign(const std::optional<SavedDesign> &design)
{
    // Stored on every assignment, also an unchanged one: at start-up a stored name whose
    // design can no longer be read is removed this way.
    settings().setCurrentDesignName(design ? std::optional<QString>(design->name) : std::nullopt);
    if (design == m_currentDesign)
        return;
    m_currentDesign = design;
    emit currentDesignChanged();
}

void AppModel::restoreDesigns()
{
    setDesignNames(DesignLibrary::names());
    const std::optional<QString> stored = settings().currentDesignName();
    if (!stored)
        return;
    // The stored design only marks which saved design is current; the live settings were
    // restored on their own and are not replaced by it.
    const Result<SavedDesign> design = DesignLibrary::load(*stored);
    setCurrentDesign(design ? std::optional<SavedDesign>(*design) : std::nullopt);
}

SavedDesign AppModel::currentDesignSnapshot(const QString &name) const
{
    SavedDesign design;
    design.format = SavedDesign::formatTag();
    design.version = 1;
    design.name = name;
    design.labelType = m_templateID;
    design.repeatOneContact = m_repeatOne;
    design.style = m_style;
    design.sheet = designSheet();
    return design;
}

bool AppModel::isDesignEdited() const
{
    return m_currentDesign && !(*m_currentDesign == currentDesignSnapshot(m_currentDesign->name));
}

QString AppModel::designMenuTitle() const
{
    if (!m_currentDesign)
        return tr("Unsaved Design");
    //: The designs menu's title for a design changed since it was saved: "Kitchen (Edited)"
    return isDesignEdited() ? tr("%1 (Edited)").arg(m_currentDesign->name) : m_currentDesign->name;
}

void AppModel::saveDesign(const QString &name)
{
    const QString trimmed = Text::trimmedWhiteSpace(name);
    if (trimmed.isEmpty())
        return;
    const SavedDesign design = currentDesignSnapshot(trimmed);
    if (!DesignLibrary::save(design)) {
        setErrorMessage(tr("Couldn’t save the design “%1”.").arg(trimmed));
        return;
    }
    setCurrentDesign(design);
    setDesignNames(DesignLibrary::names());
}

void AppModel::refreshDesignNames()
{
    setDesignNames(DesignLibrary::names());
}

void AppModel::loadDesign(const QString &name)
{
    const Result<SavedDesign> design = DesignLibrary::load(name);
    if (!design) {
        setErrorMessage(design.error().message);
        // A design deleted behind the program's back leaves the menu.
        setDesignNames(DesignLibrary::names());
        return;
    }
    apply(*design);
}

void AppModel::apply(const SavedDesign &design)
{
    // The template change turns repeating on or off as the template suggests; the design's
    // own choice is set after it, so the design wins. A sheet this machine lacks comes with
    // the design when it carries one.
    adoptDesignSheet(design);
    if (m_catalogue.contains(design.labelType))
        setTemplateID(design.labelType);
    setRepeatOne(design.repeatOneContact);
    setStyle(design.style);
    // Kept as stored, also when its template was unknown: the design then shows as edited.
    setCurrentDesign(design);
}

void AppModel::revertDesign()
{
    if (m_currentDesign)
        apply(SavedDesign(*m_currentDesign));
}

void AppModel::deleteCurrentDesign()
{
    if (!m_currentDesign)
        return;
    DesignLibrary::remove(m_currentDesign->name);
    setCurrentDesign(std::nullopt);
    setDesignNames(DesignLibrary::names());
}

void AppModel::importDesign(const QString &path)
{
    const Result<SavedDesign> read = DesignLibrary::read(path);
    if (!read) {
        setErrorMessage(read.error().message);
        return;
    }
    SavedDesign design = *read;

    // A name is taken when a saved design of that name is listed, and also when the file it
    // would be written to holds another design: "a/b" and "a-b" share the file a-b.quillo,
    // and an import must never overwrite a different saved design.
    const auto taken = [this, &design](const QString &name) {
        if (containsName(m_designNames, name))
            return true;
        const Result<SavedDesign> stored = DesignLibrary::load(name);
        return stored && !(*stored == design);
    };
    const QString base = design.name;
    if (taken(base)) {
        // The same design stored under the same name is written again in place; anything
        // else arrives under the first free name "Name 2", "Name 3", …
        const Result<SavedDesign> stored = DesignLibrary::load(base);
        if (!stored || !(*stored == design)) {
            for (qint64 n = 2;; ++n) {
                const QString candidate = base + u' ' + QString::number(n);
                if (!taken(candidate)) {
                    design.name = candidate;
                    break;
                }
            }
        }
    }

    const Result<std::monostate> written =
        DesignLibrary::write(design, DesignLibrary::url(design.name));
    if (!written) {
        // Qt describes most failed atomic writes as "Unknown error", which tells the user
        // nothing; the sentence of a failed save says what did not happen.
        setErrorMessage(tr("Couldn’t save the design “%1”.").arg(design.name));
        return;
    }
    setDesignNames(DesignLibrary::names());
    apply(design);
}

void AppModel::importDesignWithPanel()
{
    if (!m_dialogs)
        return;
    const QStringList paths =
        m_dialogs->chooseFilesToOpen(OpenDialogRequest{{FileType::Design}, true, tr("Import"), {}});
    // Each import reports its own failure; with several, the last message stays.
    for (const QString &path : paths)
        importDesign(path);
}

void AppModel::exportDesign()
{
    if (!m_dialogs)
        return;
    //: The name an exported design gets when no saved design is in use
    const QString name = m_currentDesign ? m_currentDesign->name : tr("Label Design");
    SaveDialogRequest request;
    request.types = {FileType::Design};
    // The file name the designs folder would give it: "Home/Work" is "Home-Work.quillo", not
    // a folder "Home" and a file in it.
    request.proposedName = QFileInfo(DesignLibrary::url(name)).fileName();
    request.prompt = tr("Export");
    const std::optional<SaveDialogResult> chosen = m_dialogs->chooseSaveLocation(request);
    if (!chosen || chosen->path.isEmpty())
        return;
    // The live settings, not the stored file: what the user sees is what is exported.
    if (!DesignLibrary::write(currentDesignSnapshot(name), chosen->path))
        setErrorMessage(tr("Couldn’t export the design."));
}
