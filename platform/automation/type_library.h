#pragma once

#include "platform/automation/object.h"

#include <QByteArray>

namespace zq::automation {

struct Enumeration {
    struct Value {
        const char* name;
        std::int32_t number;
    };

    const char* name;
    std::vector<Value> values;
};

// The classes that a library offers to hosts.
struct TypeLibrary {
    QString name;
    QString version;
    std::vector<const ClassInfo*> classes;
    std::vector<Enumeration> enumerations;

    // By "library.class" or by the class's identifier in braces, in any case. The runtime's own classes
    // go by their bare names. Fails with error 429.
    const ClassInfo& findClass(const QString& identifier) const;

    QByteArray toJson() const;

    // Both fail with error 75 when the registry cannot be written.
    void registerClasses(const QString& libraryFile) const;
    void unregisterClasses() const;

private:
    QString programmaticId(const ClassInfo& info) const;
    QString classId(const ClassInfo& info) const;
};

} // namespace zq::automation
