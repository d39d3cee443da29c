// SPDX-License-Identifier: MIT
// The messages of a Qt Linguist file (translations/*.ts, or what lupdate writes), as the
// translation tests read them.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace LinguistFile {

struct Message
{
    QString context;
    QString source;
    QString comment;          // the disambiguation
    QStringList files;        // canonical paths of the files it is in
    bool numerus = false;
    QString type;             // the translation's type: "", "unfinished", "obsolete", "vanished"
    QStringList translations; // one, or one per plural form
};

// Every message of the file at `path`, in file order; nothing when it cannot be opened. The
// locations are relative to the file's own folder.
inline QList<Message> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QDir folder = QFileInfo(path).absoluteDir();
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString lastFile;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"translation") {
            messages.append(current); // a plural translation ends after its forms
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            current = Message{};
            current.context = context;
            current.numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (name == u"location") {
            const QString filename = xml.attributes().value(QStringLiteral("filename")).toString();
            if (!filename.isEmpty())
                lastFile = QFileInfo(folder.filePath(filename)).canonicalFilePath();
            current.files.append(lastFile);
        } else if (name == u"source") {
            current.source = xml.readElementText();
        } else if (name == u"comment") {
            current.comment = xml.readElementText();
        } else if (name == u"translation") {
            current.type = xml.attributes().value(QStringLiteral("type")).toString();
            if (!current.numerus) {
                current.translations = {xml.readElementText()};
                messages.append(current); // the reader now stands on its end
            }
        } else if (name == u"numerusform") {
            current.translations.append(xml.readElementText());
        }
    }
    return messages;
}

} // namespace LinguistFile
