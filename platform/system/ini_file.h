#pragma once

#include <QString>

#include <cstdint>

namespace zq {

// One of the family's INI files, in code page 932. A bare name means a file in the home folder. Absent
// files, sections and keys give the fallback; a file that cannot be read or written fails with error 75.
class IniFile {
public:
    explicit IniFile(const QString& path);

    // Without enclosing quotes, and cut to 127 bytes as the family's other programs read it.
    QString text(const QString& section, const QString& key, const QString& fallback = {}) const;
    // The value's sign and leading digits; 0 when there are none. An empty value gives the fallback.
    std::int32_t number(const QString& section, const QString& key, std::int32_t fallback) const;

    // Atomic, and the file's other lines stay as they are.
    void write(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_nativePath;
};

} // namespace zq
