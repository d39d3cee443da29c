// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Large buffers whose pages are asked for as huge pages where the system offers them on
// request: filling tens of megabytes of fresh 4 KiB pages costs a page fault each, a large
// share of reading a workbook.
namespace PageBuffer {

// Asks for huge pages for the whole 2 MiB steps inside [data, data + size) of memory
// allocated otherwise, from 4 MiB on; only advice.
void adviseHugePages(char *data, qsizetype size);
// A byte array of `size` uninitialised bytes whose pages are asked for as huge pages.
QByteArray hugeArray(qsizetype size);

} // namespace PageBuffer
