#pragma once

#include <QList>
#include <QString>

#include <optional>

// The registry is registry.ini in the home folder, in UTF-8. A key is a section named by its whole path;
// "@" names its default value. A value that is no plain text has its type in front:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Example]
//     @=C:\Example\Example.exe
//     Path=expand:%ProgramFiles%\Example
//     Runs=number:3
namespace zq::registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine };
enum class Type { Text, ExpandableText, Number };

struct Value {
    QString data;
    Type type = Type::Text;

    bool operator==(const Value&) const = default;
};

struct Entry {
    QString key;
    QString name; // empty for the key's default value
    Value value;
};

// A registry that cannot be read or written fails with error 75. Each change is made whole or not at all.
std::optional<Value> read(Root root, const QString& key, const QString& name = {});
void write(Root root, const QList<Entry>& entries);
// Keys below the named ones go with them.
void removeKeys(Root root, const QStringList& keys);

} // namespace zq::registry
