// SPDX-License-Identifier: MIT
// Label sheets beyond the built-in ones: gLabels' template files read in the background, the
// user's own sheets (new, edited, deleted, imported from gLabels files) and the sheet a design
// carries.
#include "model/AppModel.h"

#include "designs/SheetLibrary.h"
#include "labels/CustomSheet.h"
#include "labels/GLabelsTemplates.h"
#include "model/DialogService.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace {

QStringList idsOf(const QList<LabelTemplate> &sheets)
{
    QStringList ids;
    for (const LabelTemplate &t : sheets)
        ids.append(t.id);
    return ids;
}

} // namespace

void AppModel::setCatalogue(const TemplateCatalogue &catalogue)
{
    const LabelTemplate before = labelTemplate();
    const bool wasKnown = m_catalogue.contains(m_templateID);
    m_catalogue = catalogue;
    emit catalogueChanged();
    const LabelTemplate after = labelTemplate();
    if (after == before)
        return;
    // The chosen sheet changed under the same id: it arrived (a gLabels sheet chosen in an
    // earlier run), was edited, or went. The controls and the preview follow; a sheet that
    // arrives brings its repeat suggestion as a choice of it would.
    emit templateIDChanged();
    if (!wasKnown && after.suggestsRepeating() != m_repeatOne) {
        m_repeatOne = after.suggestsRepeating();
        emit repeatOneChanged();
    }
    const qint64 start = std::clamp<qint64>(m_placement.start, 1, std::max<qint64>(after.perSheet(), 1));
    if (start != m_placement.start) {
        m_placement.start = start;
        emit placementChanged();
    }
    refreshPreview();
}

void AppModel::readGLabelsSheets(const QStringList &folders)
{
    const quint64 generation = ++m_gLabelsGeneration;
    auto *watcher = new QFutureWatcher<QList<LabelTemplate>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_gLabelsGeneration)
            return; // a newer read was started
        TemplateCatalogue catalogue = m_catalogue;
        catalogue.setGLabels(watcher->result());
        setCatalogue(catalogue);
        emit gLabelsSheetsRead();
    });
    watcher->setFuture(QtConcurrent::run(
        [folders] { return GLabelsTemplates::readFolders(folders); }));
}

void AppModel::refreshCustomSheets()
{
    TemplateCatalogue catalogue = m_catalogue;
    catalogue.setCustom(SheetLibrary::sheets());
    setCatalogue(catalogue);
}

bool AppModel::saveCustomSheet(const LabelTemplate &sheet)
{
    if (!SheetLibrary::save(sheet)) {
        setErrorMessage(tr("Couldn\u2019t save the label sheet \u201C%1\u201D.").arg(sheet.title()));
        return false;
    }
    return true;
}

void AppModel::newLabelSheet()
{
    if (!m_dialogs)
        return;
    LabelSheetRequest request;
    request.sheet = labelTemplate();
    request.isNew = true;
    std::optional<LabelTemplate> entered = m_dialogs->editLabelSheet(request);
    if (!entered)
        return;
    // A sheet of the user's own: only the geometry comes from the sheet it started from.
    LabelTemplate sheet = *entered;
    sheet.source = LabelTemplate::Source::Custom;
    sheet.brand.clear();
    sheet.part.clear();
    sheet.alsoSoldAs.clear();
    sheet.kind.clear();
    sheet.sizeText.clear();
    sheet.id = SheetLibrary::newId(sheet.name, idsOf(m_catalogue.templates()));
    if (!saveCustomSheet(sheet))
        return;
    refreshCustomSheets();
    setTemplateID(sheet.id);
}

void AppModel::editLabelSheet(const QString &id)
{
    const std::optional<LabelTemplate> known = m_catalogue.find(id);
    if (!m_dialogs || !known || known->source != LabelTemplate::Source::Custom
        || known->id != id)
        return;
    LabelSheetRequest request;
    request.sheet = *known;
    request.isNew = false;
    std::optional<LabelTemplate> entered = m_dialogs->editLabelSheet(request);
    if (!entered)
        return;
    LabelTemplate sheet = *entered;
    sheet.id = known->id; // the file and every design keep knowing it by its id
    sheet.source = LabelTemplate::Source::Custom;
    if (!saveCustomSheet(sheet))
        return;
    refreshCustomSheets();
}

void AppModel::deleteLabelSheet(const QString &id)
{
    const std::optional<LabelTemplate> known = m_catalogue.find(id);
    if (!known || known->source != LabelTemplate::Source::Custom || known->id != id)
        return;
    SheetLibrary::remove(id);
    const bool chosen = m_templateID == id;
    refreshCustomSheets();
    // A deleted sheet is not left chosen behind a fallback the user cannot see.
    if (chosen)
        setTemplateID(LabelTemplate::all().constFirst().id);
}

void AppModel::importLabelSheetsWithPanel()
{
    if (!m_dialogs)
        return;
    const QStringList paths = m_dialogs->chooseFilesToOpen(
        OpenDialogRequest{{FileType::GLabelsTemplates}, true, tr("Import"), {}});
    for (const QString &path : paths)
        importLabelSheets(path);
}

void AppModel::importLabelSheets(const QString &path)
{
    const Result<GLabelsTemplates::File> file = GLabelsTemplates::read(path);
    if (!file) {
        setErrorMessage(file.error().message);
        return;
    }
    const QList<LabelTemplate> found = GLabelsTemplates::resolve({*file}, m_catalogue.templates());
    if (found.isEmpty()) {
        setErrorMessage(GLabelsTemplates::noUsableSheetMessage(path));
        return;
    }
    // Sheets the catalogue has already (built in, installed with gLabels, or imported before)
    // are left as they are; the others become sheets of the user's own, under their maker's
    // name and numbers.
    QStringList taken = idsOf(m_catalogue.templates());
    QString first;
    qsizetype imported = 0;
    for (LabelTemplate sheet : found) {
        const std::optional<LabelTemplate> known = m_catalogue.find(sheet.brand + u' ' + sheet.part);
        if (known && known->brand.compare(sheet.brand, Qt::CaseInsensitive) == 0) {
            if (first.isEmpty())
                first = known->id;
            continue;
        }
        sheet.source = LabelTemplate::Source::Custom;
        sheet.name = sheet.brand + u' ' + sheet.part;
        sheet.id = SheetLibrary::newId(sheet.name, taken);
        taken.append(sheet.id);
        if (!saveCustomSheet(sheet))
            break;
        ++imported;
        if (first.isEmpty() || imported == 1)
            first = sheet.id;
    }
    refreshCustomSheets();
    if (!first.isEmpty())
        setTemplateID(first);
}

std::optional<LabelTemplate> AppModel::designSheet() const
{
    const std::optional<LabelTemplate> current = m_catalogue.find(m_templateID);
    // Built-in sheets are everywhere; any other one travels with the design.
    if (!current || current->id != m_templateID || current->source == LabelTemplate::Source::BuiltIn)
        return std::nullopt;
    LabelTemplate sheet = *current;
    if (sheet.name.isEmpty())
        sheet.name = sheet.title();
    return sheet;
}

void AppModel::adoptDesignSheet(const SavedDesign &design)
{
    if (!design.sheet)
        return;
    const std::optional<LabelTemplate> known = m_catalogue.find(design.labelType);
    if (known && known->id == design.labelType)
        return; // this machine has it (gLabels' own, or the user's)
    // Kept as a sheet of the user's own, so that the design, and the sheet chosen with it,
    // still work after the next start.
    LabelTemplate sheet = *design.sheet;
    sheet.id = design.labelType;
    sheet.source = LabelTemplate::Source::Custom;
    if (saveCustomSheet(sheet))
        refreshCustomSheets();
}
