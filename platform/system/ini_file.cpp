/*
 * Reads load the file afresh each time, so changes by other programs are seen, and writes go
 * through IniDocument::update. number builds on text and so gets its value unquoted and cut.
 */
#include "platform/system/ini_file.h"

#include "platform/runtime/cp932.h"
#include "platform/system/ini_document.h"
#include "platform/system/paths.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zq {
namespace {

constexpr qsizetype longestValue = 127;
constexpr auto encoding = IniDocument::Encoding::Cp932;

QByteArray withoutQuotes(const QByteArray& value)
{
    // At least two bytes, so that a lone quote is not taken for a pair.
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

} // namespace

IniFile::IniFile(const QString& path) : m_nativePath(nativePathFromHome(path)) {}

QString IniFile::text(const QString& section, const QString& key, const QString& fallback) const
{
    const auto value = IniDocument::load(m_nativePath, encoding).value(section, key);
    // The quotes go before the cut, so a quoted value of 129 bytes keeps all 127 between them.
    return value ? cp932::decode(withoutQuotes(*value).left(longestValue)) : fallback;
}

std::int32_t IniFile::number(const QString& section, const QString& key, std::int32_t fallback) const
{
    const QByteArray value = text(section, key).toLatin1();
    if (value.isEmpty())
        return fallback;
    using Limits = std::numeric_limits<std::int32_t>;
    // strtoll stops at its own limits instead of wrapping, and the clamp does the same for 32
    // bits: "3000000000" gives 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<long long>(std::strtoll(value.constData(), nullptr, 10), Limits::min(), Limits::max()));
}

void IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    IniDocument::update(m_nativePath, encoding,
                        [&](IniDocument& document) { document.setValue(section, key, value); });
}

} // namespace zq
