// SPDX-License-Identifier: MIT
#pragma once

#include "labels/LabelTemplate.h"

#include <QList>
#include <QString>

#include <optional>

// The label sheets on offer, in the picker's order: the built-in catalogue, then the sheets
// of the installed gLabels template files, then the user's own sheets. A value: the window's
// model keeps one and updates it when the gLabels files have been read or a sheet of the
// user's changes; the batch command builds its own.
class TemplateCatalogue
{
public:
    // The built-in sheets only.
    TemplateCatalogue();

    const QList<LabelTemplate> &templates() const { return m_templates; }
    const QList<LabelTemplate> &gLabels() const { return m_gLabels; }
    const QList<LabelTemplate> &custom() const { return m_custom; }

    // Replaces the sheets read from gLabels' files. A sheet the built-in catalogue already
    // has (the same id, or a product number of the same brand) is left out, and so is the
    // second of two with the same id: the first found wins.
    void setGLabels(const QList<LabelTemplate> &sheets);
    // Replaces the user's own sheets; one whose id another sheet already has is left out.
    void setCustom(const QList<LabelTemplate> &sheets);

    // The sheet with that id; else the one sold under that product number, in any letter case
    // and with or without its brand ("L7160", "j8160", "Avery L7160", "Zweckform 3474");
    // the first in catalogue order wins. Nothing when no sheet answers to it.
    std::optional<LabelTemplate> find(const QString &idOrNumber) const;
    // find(), or the first built-in sheet ("5160") when nothing answers: a stored id that no
    // longer matches never fails.
    LabelTemplate named(const QString &idOrNumber) const;
    // True when a sheet has exactly that id.
    bool contains(const QString &id) const;

    // True when the sheet answers to every word of a search: product numbers and brands by
    // their letters ("7160", "L71", "herma"), kinds and page sizes ("shipping", "a4"), and
    // numbers also by size, in millimetres or inches, within a rounding of the shown size
    // ("63.5 x 38.1", "38 mm", "2 5/8", "1⅓") or as the count per sheet ("21"). An empty
    // search matches every sheet.
    static bool matches(const LabelTemplate &sheet, const QString &search);

    // The picker's groups: the sheets of one page size and brand, US Letter first, then A4,
    // then other pages; within a page the built-in brands in the catalogue's order (Avery,
    // Zweckform, Herma), then the others by name; the user's own sheets last, in one group.
    // Within a group the built-in sheets keep the catalogue's order, gLabels' follow by
    // product number. Only sheets that match `search` are in them; no group is empty.
    struct Group
    {
        LabelTemplate::Page page = LabelTemplate::Page::Letter;
        QString brand;       // "" in the group of the user's own sheets
        bool custom = false; // the user's own sheets
        QList<LabelTemplate> sheets;
    };
    QList<Group> groups(const QString &search = {}) const;

private:
    void rebuild();

    QList<LabelTemplate> m_gLabels;
    QList<LabelTemplate> m_custom;
    QList<LabelTemplate> m_templates;
};
