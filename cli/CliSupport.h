// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

// What every quillo-cli command shares: exit codes, messages, output and atomic writing.
namespace Cli {

constexpr int exitSuccess = 0;
constexpr int exitFailure = 1; // the job failed; the user-facing message is on stderr
constexpr int exitUsage = 2;   // the command line was wrong

// Prints "quillo-cli: problem" and the usage text on standard error; gives exitUsage.
int usage(const QString &problem = {});
// The full usage text.
const char *usageText();
// Prints the message on standard error; gives exitFailure.
int fail(const QString &message);
// Prints the document as compact UTF-8 JSON and a line feed on standard output.
void printJson(const QJsonDocument &document);
// Writes all of `bytes` or nothing; a failed write leaves any earlier file untouched.
bool writeAtomically(const QString &path, const QByteArray &bytes);
// "Couldn’t save “name”."
QString couldNotSave(const QString &path);

// Takes the value of an option such as "-o FILE" off the front of `args`. Gives false
// (after reporting a usage error through `error`) when the value is missing.
bool takeValue(QStringList &args, const QString &option, QString &value, QString &error);

} // namespace Cli

// The commands. Each takes the arguments after its name and gives the exit status.
int runTable(QStringList args);
int runContacts(QStringList args);
int runTemplates(QStringList args);
int runLabels(QStringList args);
int runSpreadsheet(QStringList args);
