#pragma once

#include "platform/automation/object.h"

#include <tuple>

// A class lists its members once, in slot order. Calls by name and the type library follow from the list,
// and the types from the C++ declarations:
//
//     class Basket : public Object {
//         ZQ_AUTOMATION_CLASS(Basket)
//     public:
//         QString Owner;
//         std::int32_t Count() const;
//         bool Add(const QString& name, bool& full);
//     };
//
//     Members Basket::members()
//     {
//         return {
//             property("Owner", &Self::Owner), // a get and a let
//             get("Count", &Self::Count),
//             method("Add", &Self::Add, {byValue("strName"), {"blnFull", false}}),
//             get("Empty", [](Self& self) { return self.Count() == 0; }),
//         };
//     }
//
// A member is bound to a field, to a member function, or to a lambda that takes the object first. What it
// assigns to a parameter that is a plain C++ reference reaches the caller. A method without a result
// answers an empty Variant.
namespace zq::automation {

// To be specialised for each enumeration that a member uses.
template <typename Enum>
inline constexpr const char* enumName = nullptr;

// The type that a C++ type is declared as, and how a Variant becomes one.
template <typename T>
struct Declared;

template <Variant::Kind K, auto Convert>
struct PlainType {
    static Type named(const char* name) { return {name, K}; }
    static auto from(const Variant& value) { return (value.*Convert)(); }
};

template <>
struct Declared<bool> : PlainType<Variant::Kind::Boolean, &Variant::toBoolean> {
    static Type type() { return named("Boolean"); }
};

template <>
struct Declared<std::int32_t> : PlainType<Variant::Kind::Long, &Variant::toLong> {
    static Type type() { return named("Long"); }
};

template <>
struct Declared<float> : PlainType<Variant::Kind::Single, &Variant::toSingle> {
    static Type type() { return named("Single"); }
};

template <>
struct Declared<double> : PlainType<Variant::Kind::Double, &Variant::toDouble> {
    static Type type() { return named("Double"); }
};

template <>
struct Declared<Date> : PlainType<Variant::Kind::Date, &Variant::toDate> {
    static Type type() { return named("Date"); }
};

template <>
struct Declared<QString> : PlainType<Variant::Kind::Text, &Variant::toText> {
    static Type type() { return named("Text"); }
};

template <>
struct Declared<BooleanArray> : PlainType<Variant::Kind::BooleanArray, &Variant::toBooleanArray> {
    static Type type() { return named("Boolean[]"); }
};

template <>
struct Declared<Variant> {
    static Type type() { return {"Variant"}; }
    static Variant from(const Variant& value) { return value; }
};

template <>
struct Declared<void> : Declared<Variant> {
};

template <typename T>
struct Declared<Ref<T>> {
    static Type type() { return {T::className, Variant::Kind::Object}; }
    static Ref<T> from(const Variant& value) { return value.toObject<T>(); }
};

template <typename Enum>
requires std::is_enum_v<Enum>
struct Declared<Enum> {
    static_assert(enumName<Enum> != nullptr, "the enumeration is not in the type library");
    static Type type() { return {enumName<Enum>, Variant::Kind::Long}; }
    static Enum from(const Variant& value) { return static_cast<Enum>(value.toLong()); }
};

template <typename T>
Type typeOf()
{
    return Declared<std::remove_cvref_t<T>>::type();
}

// A parameter for a member or an event that has no C++ function to take the type from.
template <typename T>
Parameter typed(Parameter parameter)
{
    parameter.type = typeOf<T>();
    return parameter;
}

inline Parameter byValue(Parameter parameter)
{
    parameter.byReference = false;
    return parameter;
}

namespace binding {

template <typename T>
struct Argument {
    using Value = std::remove_cvref_t<T>;

    explicit Argument(Variant& slot) : slot(slot), value(Declared<Value>::from(slot)) {}
    Argument(const Argument&) = delete;
    ~Argument()
    {
        if constexpr (std::is_same_v<T, Value&>)
            slot = value;
    }

    Variant& slot;
    Value value;
};

template <typename Result, typename Class, typename... Arguments>
struct Signature {
    template <typename Function>
    static Member bind(const char* name, Member::Kind kind, Function function, Parameters parameters)
    {
        if (parameters.size() != sizeof...(Arguments))
            throw Error(errors::Internal, QString("%1 must name each of its parameters").arg(name));
        [[maybe_unused]] auto parameter = parameters.begin();
        (((parameter++)->type = typeOf<Arguments>()), ...);

        return {name, kind, std::move(parameters), typeOf<Result>(),
                [function](Object& object, std::span<Variant> values) {
                    return run(function, dynamic_cast<Class&>(object), values,
                               std::index_sequence_for<Arguments...>());
                }};
    }

    template <typename Function, std::size_t... Index>
    static Variant run(const Function& function, Class& object, [[maybe_unused]] std::span<Variant> values,
                       std::index_sequence<Index...>)
    {
        [[maybe_unused]] std::tuple<Argument<Arguments>...> arguments{values[Index]...};
        if constexpr (std::is_void_v<Result>) {
            std::invoke(function, object, std::get<Index>(arguments).value...);
            return {};
        } else {
            return std::invoke(function, object, std::get<Index>(arguments).value...);
        }
    }
};

template <typename R, typename C, typename... A>
Signature<R, C, A...> signatureOf(R (C::*)(A...));
template <typename R, typename C, typename... A>
Signature<R, C, A...> signatureOf(R (C::*)(A...) const);
template <typename T, typename C>
requires std::is_object_v<T> Signature<T, C> signatureOf(T C::*);
template <typename R, typename Lambda, typename C, typename... A>
Signature<R, C, A...> signatureOfLambda(R (Lambda::*)(C&, A...) const);
template <typename Lambda>
auto signatureOf(const Lambda&) -> decltype(signatureOfLambda(&Lambda::operator()));

template <typename Function>
Member bind(const char* name, Member::Kind kind, Function function, Parameters parameters)
{
    return decltype(signatureOf(function))::bind(name, kind, function, std::move(parameters));
}

template <typename Function>
Member bindAssignment(const char* name, Member::Kind kind, Function function, Parameter value)
{
    Member member = binding::bind(name, kind, function, {std::move(value)});
    member.result = {};
    return member;
}

} // namespace binding

template <typename Function>
Member method(const char* name, Function function, Parameters parameters = {})
{
    return binding::bind(name, Member::Kind::Method, function, std::move(parameters));
}

template <typename Function>
Member get(const char* name, Function function, Parameters parameters = {})
{
    return binding::bind(name, Member::Kind::Get, function, std::move(parameters));
}

template <typename Function>
Member let(const char* name, Function function)
{
    return binding::bindAssignment(name, Member::Kind::Let, function, byValue("value"));
}

template <typename T, typename Class>
requires std::is_object_v<T> Member let(const char* name, T Class::*field)
{
    return let(name, [field](Class& object, const T& value) { object.*field = value; });
}

// The assignment of an object.
template <typename Function>
Member set(const char* name, Function function)
{
    return binding::bindAssignment(name, Member::Kind::Set, function, "value");
}

template <typename T, typename Class>
Members property(const char* name, T Class::*field)
{
    return {get(name, field), let(name, field)};
}

} // namespace zq::automation
