// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>
#include <variant>

// The error every reader and writer reports when a file cannot be used. It carries one
// complete sentence meant for the user and nothing else: no code, no underlying cause,
// no path. Whoever shows it shows `message` unchanged.
struct ConversionError
{
    QString message;

    QString errorDescription() const { return message; }
    friend bool operator==(const ConversionError &, const ConversionError &) = default;
};

// A value or the ConversionError that explains why there is none. Readers return this
// rather than throwing, so a failure is part of the function's signature.
template <typename T>
class Result
{
public:
    Result(T value) : m_data(std::in_place_index<0>, std::move(value)) {}
    Result(ConversionError error) : m_data(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_data); }
    T &value() & { return std::get<0>(m_data); }
    T &&value() && { return std::get<0>(std::move(m_data)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    const ConversionError &error() const { return std::get<1>(m_data); }

private:
    std::variant<T, ConversionError> m_data;
};
