/*
 * Maps registry keys and names to the sections and keys of one INI file, and a value's type to a
 * prefix of its text. parse undoes spell, so the two must share the table of prefixes. Writes and
 * removals each run in a single IniDocument::update.
 */
#include "platform/system/registry.h"

#include "platform/runtime/text.h"
#include "platform/system/ini_document.h"
#include "platform/system/paths.h"

#include <algorithm>

namespace zq::registry {
namespace {

constexpr auto encoding = IniDocument::Encoding::Utf8;

struct TypePrefix {
    Type type;
    QStringView prefix;
};

constexpr TypePrefix typePrefixes[] = {
    {Type::Text, u"text:"},
    {Type::ExpandableText, u"expand:"},
    {Type::Number, u"number:"},
};

Value parse(const QString& stored)
{
    for (const auto& [type, prefix] : typePrefixes)
        if (stored.startsWith(prefix))
            return {stored.mid(prefix.size()), type};
    return {stored};
}

QString spell(const Value& value)
{
    // The prefix is left out where the bare text would be parsed to the same value. Text "3" stays
    // "3", the number 3 becomes "number:3", and the text "number:3" becomes "text:number:3".
    if (parse(value.data) == value)
        return value.data;
    return std::ranges::find(typePrefixes, value.type, &TypePrefix::type)->prefix.toString() + value.data;
}

QString file()
{
    return nativePathFromHome("registry.ini");
}

QString sectionOf(Root root, const QString& key)
{
    // In the order of Root, whose value is the index.
    constexpr const char* rootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
    return rootNames[static_cast<int>(root)] + u"\\"_s + key;
}

QString storedName(const QString& name)
{
    return name.isEmpty() ? u"@"_s : name;
}

} // namespace

std::optional<Value> read(Root root, const QString& key, const QString& name)
{
    const auto stored = IniDocument::load(file(), encoding).value(sectionOf(root, key), storedName(name));
    if (!stored)
        return std::nullopt;
    return parse(QString::fromUtf8(*stored));
}

void write(Root root, const QList<Entry>& entries)
{
    // If setValue refuses one entry, the exception leaves update before the file is replaced, so
    // none of them is stored.
    IniDocument::update(file(), encoding, [&](IniDocument& document) {
        for (const Entry& entry : entries)
            document.setValue(sectionOf(root, entry.key), storedName(entry.name), spell(entry.value));
    });
}

void removeKeys(Root root, const QStringList& keys)
{
    const auto doomed = [&](const QString& section) {
        return std::ranges::any_of(keys, [&](const QString& key) {
            // The backslash added to both sides makes whole names match: A\B takes A\B and A\B\C
            // with it, but not A\BC.
            return (section + u'\\').startsWith(sectionOf(root, key) + u'\\', Qt::CaseInsensitive);
        });
    };
    IniDocument::update(file(), encoding, [&](IniDocument& document) { document.removeSections(doomed); });
}

} // namespace zq::registry
