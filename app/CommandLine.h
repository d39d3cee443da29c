// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include <optional>

// quillo's own command line: `quillo [FILE…]`, -h/--help, --version, and "--" before files whose
// names start with '-'. Qt's options (-platform, -style, …) belong to Qt, which takes them out.
namespace CommandLine {

constexpr int exitUsage = 2; // the command line was wrong; the message is on standard error

// Answers -h/--help and --version (standing before any "--"), which must work without a
// display and so before the toolkit starts: prints the help or "quillo VERSION" on standard
// output and gives exit status 0. Gives nothing when neither is asked for.
std::optional<int> answerInformationRequest(int argc, char **argv);

// The files to open, from the arguments Qt leaves (the program first). An unknown option is a
// usage error: it is reported on standard error and nothing is given.
std::optional<QStringList> files(const QStringList &arguments);

} // namespace CommandLine
