// SPDX-License-Identifier: MIT
#include "core/UserLocale.h"

#include <initializer_list>

namespace UserLocale {

QLocale fromPosixName(const QByteArray &name)
{
    // language[_territory][.codeset][@modifier]: Qt reads the first two parts only.
    QByteArray base = name;
    for (const char separator : {'.', '@'}) {
        const qsizetype at = base.indexOf(separator);
        if (at >= 0)
            base.truncate(at);
    }
    if (base.isEmpty() || base == "C" || base == "POSIX")
        return QLocale::c();
    return QLocale(QString::fromLatin1(base));
}

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The first of the variables that is set and not empty, as the C library picks a category's
// locale; the C locale when none is.
QLocale fromEnvironment(std::initializer_list<const char *> variables)
{
    for (const char *variable : variables) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return fromPosixName(value);
    }
    return QLocale::c();
}
#endif

} // namespace

QLocale forAddresses()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return fromEnvironment({"LC_ALL", "LC_ADDRESS", "LANG"});
#else
    return QLocale::system();
#endif
}

QLocale forSorting()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QLocale locale = fromEnvironment({"LC_ALL", "LC_COLLATE", "LANG"});
#else
    QLocale locale = QLocale::system();
#endif
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace UserLocale
