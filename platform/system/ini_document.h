#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zq {

// The lines of an INI file. They are kept as bytes, so that a line nobody changes is written back exactly
// as it was, even if it does not decode. Sections and keys match in any case, and the first one counts.
class IniDocument {
public:
    enum class Encoding { Cp932, Utf8 };

    // A missing file is an empty document; one that cannot be read fails with error 75.
    static IniDocument load(const QString& nativePath, Encoding encoding);
    // Reads, changes and atomically replaces the file, while other programs' changes wait their turn.
    static void update(const QString& nativePath, Encoding encoding,
                       const std::function<void(IniDocument&)>& change);

    IniDocument(const QByteArray& content, Encoding encoding);

    // The bytes after the "=", without the blanks around them.
    std::optional<QByteArray> value(const QString& section, const QString& key) const;
    // Fails with error 5 for a text that would break out of its line.
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeSections(const std::function<bool(const QString& name)>& doomed);

private:
    struct Place {
        qsizetype keyLine = -1;
        qsizetype lastLineOfSection = -1;
    };

    Place locate(const QString& section, const QString& key) const;
    std::optional<QString> sectionOpenedBy(const QByteArray& line) const;
    QString decode(const QByteArray& bytes) const;
    QByteArray encode(const QString& text) const;

    Encoding m_encoding;
    QList<QByteArray> m_lines; // each with its line ending
};

} // namespace zq
