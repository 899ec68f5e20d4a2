#include "platform/automation/type_library.h"

#include "platform/automation/collection.h"
#include "platform/automation/error_object.h"
#include "platform/runtime/text.h"
#include "platform/system/registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace zq::automation {
namespace {

// Class identifiers are derived from the names under this one, so they never change between builds.
constexpr QUuid classIdNamespace(0x6b1f0c52, 0x7d3e, 0x4a8b, 0x9e, 0x41, 0x2c, 0x5a, 0x90, 0xd7, 0x13, 0xf6);

template <typename Items, typename Describe>
QJsonArray jsonArray(const Items& items, Describe describe)
{
    QJsonArray array;
    for (const auto& item : items)
        array.append(describe(item));
    return array;
}

QJsonValue describeDefault(const Variant& value)
{
    switch (value.kind()) {
    case Variant::Kind::Missing:
        return {};
    case Variant::Kind::Boolean:
        return value.toBoolean();
    case Variant::Kind::Text:
        return value.toText();
    default:
        return value.toDouble();
    }
}

QJsonObject describeParameter(const Parameter& parameter)
{
    QJsonObject json{{"name", parameter.name},
                     {"type", parameter.type.name},
                     {"byReference", parameter.byReference},
                     {"optional", parameter.defaultValue.has_value()}};
    if (parameter.defaultValue)
        json.insert("default", describeDefault(*parameter.defaultValue));
    return json;
}

QJsonObject describeClass(const ClassInfo& info)
{
    const auto describeMember = [&](const Member& member) {
        constexpr const char* kinds[] = {"get", "let", "set", "method"};
        return QJsonObject{{"name", member.name},
                           {"id", info.idOf(member.name)},
                           {"kind", kinds[static_cast<int>(member.kind)]},
                           {"parameters", jsonArray(member.parameters, describeParameter)},
                           {"result", member.result.name ? QJsonValue(member.result.name) : QJsonValue()}};
    };
    const auto describeEvent = [&](const Event& event) {
        return QJsonObject{{"name", event.name},
                           {"id", static_cast<int>(&event - info.events().data()) + 1},
                           {"parameters", jsonArray(event.parameters, describeParameter)}};
    };

    QJsonObject json{{"name", info.name()},
                     {"interface", u"_"_s + info.name()},
                     {"members", jsonArray(info.members(), describeMember)},
                     {"events", jsonArray(info.events(), describeEvent)}};
    if (!info.events().empty())
        json.insert("eventInterface", u"__"_s + info.name());
    return json;
}

QJsonObject describeEnumeration(const Enumeration& enumeration)
{
    QJsonObject values;
    for (const auto& [name, number] : enumeration.values)
        values.insert(name, number);
    return {{"name", enumeration.name}, {"values", values}};
}

} // namespace

const ClassInfo& TypeLibrary::findClass(const QString& identifier) const
{
    const auto is = [&](const QString& known) { return identifier.compare(known, Qt::CaseInsensitive) == 0; };
    for (const ClassInfo* info : classes)
        if (is(identifier.startsWith(u'{') ? classId(*info) : programmaticId(*info)))
            return *info;
    for (const ClassInfo* info : {&Collection::staticClass(), &ErrObject::staticClass()})
        if (is(info->name()))
            return *info;
    throw Error(errors::NoSuchClass);
}

QByteArray TypeLibrary::toJson() const
{
    const auto describe = [this](const ClassInfo* info) {
        QJsonObject json = describeClass(*info);
        json.insert("classId", classId(*info));
        return json;
    };
    const QJsonObject json{{"name", name},
                           {"version", version},
                           {"classes", jsonArray(classes, describe)},
                           {"enums", jsonArray(enumerations, describeEnumeration)}};
    return QJsonDocument(json).toJson();
}

void TypeLibrary::registerClasses(const QString& libraryFile) const
{
    QList<registry::Entry> entries;
    for (const ClassInfo* info : classes) {
        const QString byName = programmaticId(*info);
        const QString byId = "CLSID\\" + classId(*info);
        entries += {
            {byName, {}, {byName}},
            {byName + "\\CLSID", {}, {classId(*info)}},
            {byId + "\\ProgID", {}, {byName}},
            {byId + "\\InprocServer32", {}, {libraryFile}},
            {byId + "\\InprocServer32", "ThreadingModel", {"Apartment"}},
        };
    }
    registry::write(registry::Root::ClassesRoot, entries);
}

void TypeLibrary::unregisterClasses() const
{
    QStringList keys;
    for (const ClassInfo* info : classes)
        keys << programmaticId(*info) << "CLSID\\" + classId(*info);
    registry::removeKeys(registry::Root::ClassesRoot, keys);
}

QString TypeLibrary::programmaticId(const ClassInfo& info) const
{
    return name + u'.' + info.name();
}

QString TypeLibrary::classId(const ClassInfo& info) const
{
    return QUuid::createUuidV5(classIdNamespace, programmaticId(info)).toString().toUpper();
}

} // namespace zq::automation
