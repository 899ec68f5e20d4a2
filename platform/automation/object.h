#pragma once

#include "platform/automation/variant.h"

#include <QHash>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zq::automation {

// A declared type, under the name by which the type library knows it.
struct Type {
    const char* name = nullptr;        // none for the result of an assignment
    std::optional<Variant::Kind> kind; // none for Variant, which takes anything

    Variant convert(const Variant& value) const;
};

struct Parameter {
    Parameter(const char* name) : name(name) {}
    Parameter(const char* name, Variant defaultValue) : name(name), defaultValue(std::move(defaultValue)) {}

    const char* name;
    std::optional<Variant> defaultValue;
    bool byReference = true;
    Type type;
};

using Parameters = std::vector<Parameter>;

struct Member {
    enum class Kind { Get, Let, Set, Method };

    const char* name;
    Kind kind;
    Parameters parameters;
    Type result;
    // Gets every declared argument, already of its declared type.
    std::function<Variant(Object&, std::span<Variant>)> run;
};

// A class's members in slot order. Lists nest, so a group that several classes share is written once.
struct Members : std::vector<Member> {
    Members() = default;
    Members(Member member) { push_back(std::move(member)); }
    Members(std::initializer_list<Members> groups);
};

struct Event {
    const char* name;
    Parameters parameters;
};

using Events = std::vector<Event>;

// Methods and property reads are found alike, and so are both kinds of assignment.
enum class Access { Call, Assign };

// The halves of a property share one identifier. Identifiers count from 1.
using MemberId = std::int32_t;

class ClassInfo {
public:
    using Factory = Ref<Object> (*)();

    ClassInfo(const char* name, Factory factory, Members members, Events events);

    const char* name() const { return m_name; }
    const Members& members() const { return m_members; }
    const Events& events() const { return m_events; }

    // Fails with error 429 for a class that cannot be made from nothing.
    Ref<Object> create() const;

    // Names match in any case. Both fail with error 438.
    MemberId idOf(const QString& memberName) const;
    const Member& member(MemberId id, Access access) const;

private:
    const char* m_name;
    Factory m_factory;
    Members m_members;
    Events m_events;
    QHash<QString, MemberId> m_ids;
};

// What can be called by name. Objects are made with make<T>(); members.h shows how to declare a class.
class Object : public Counted {
public:
    static constexpr const char* className = "Object";

    virtual const ClassInfo& classInfo() const = 0;

    // What the member assigns to a parameter is left in the caller's argument, also when it then fails.
    Variant invoke(MemberId id, Access access, std::span<Variant> arguments);
    Variant callByReference(const QString& name, std::span<Variant> arguments);
    Variant call(const QString& name, std::vector<Variant> arguments = {});
    void assign(const QString& name, Variant value);

    static int liveCount();

protected:
    Object();
    ~Object() override;

    static Events events() { return {}; }

    template <typename T>
    static ClassInfo::Factory factoryOf()
    {
        if constexpr (std::is_default_constructible_v<T>)
            return []() -> Ref<Object> { return make<T>(); };
        else
            return nullptr;
    }
};

} // namespace zq::automation

// Opens the body of a class that can be called by name. The class then defines members().
#define ZQ_AUTOMATION_CLASS(Class)                                                                           \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    static constexpr const char* className = #Class;                                                         \
    static const ::zq::automation::ClassInfo& staticClass()                                                  \
    {                                                                                                        \
        static const ::zq::automation::ClassInfo info(className, factoryOf<Self>(), members(), events());    \
        return info;                                                                                         \
    }                                                                                                        \
    const ::zq::automation::ClassInfo& classInfo() const override                                            \
    {                                                                                                        \
        return staticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    static ::zq::automation::Members members();
