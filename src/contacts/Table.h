// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QStringList>

// A table of texts as the spreadsheet-like readers give it: a list of rows, each a list
// of cell texts.
using Table = QList<QStringList>;
