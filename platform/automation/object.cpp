#include "platform/automation/object.h"

#include <QScopeGuard>

#include <atomic>
#include <string_view>

namespace zq::automation {
namespace {

std::atomic<int> liveObjects = 0;

Access accessOf(const Member& member)
{
    const bool assigns = member.kind == Member::Kind::Let || member.kind == Member::Kind::Set;
    return assigns ? Access::Assign : Access::Call;
}

Ref<Object> objectOfClass(const Variant& value, std::string_view className)
{
    Ref<Object> object = value.toObject();
    if (object && className != Object::className && className != object->classInfo().name())
        throw Error(errors::TypeMismatch);
    return object;
}

std::vector<Variant> declaredArguments(const Parameters& parameters, std::span<const Variant> given)
{
    if (given.size() > parameters.size())
        throw Error(errors::WrongArgumentCount);

    std::vector<Variant> arguments;
    for (const Parameter& parameter : parameters) {
        const std::size_t index = arguments.size();
        if (index < given.size() && !given[index].isMissing())
            arguments.push_back(parameter.type.convert(given[index]));
        else if (parameter.defaultValue)
            arguments.push_back(*parameter.defaultValue);
        else
            throw Error(errors::ArgumentNotOptional);
    }
    return arguments;
}

} // namespace

void Counted::release() noexcept
{
    if (--m_references == 0)
        delete this;
    else if (m_references == m_holds)
        abandoned();
}

Variant Type::convert(const Variant& value) const
{
    using Kind = Variant::Kind;
    switch (kind.value_or(Kind::Empty)) {
    case Kind::Boolean:
        return value.toBoolean();
    case Kind::Long:
        return value.toLong();
    case Kind::Single:
        return value.toSingle();
    case Kind::Double:
        return value.toDouble();
    case Kind::Date:
        return value.toDate();
    case Kind::Text:
        return value.toText();
    case Kind::Object:
        return objectOfClass(value, name);
    case Kind::BooleanArray:
        return value.toBooleanArray();
    default:
        return value;
    }
}

Members::Members(std::initializer_list<Members> groups)
{
    for (const Members& group : groups)
        insert(end(), group.begin(), group.end());
}

ClassInfo::ClassInfo(const char* name, Factory factory, Members members, Events events)
    : m_name(name), m_factory(factory), m_members(std::move(members)), m_events(std::move(events))
{
    // Backwards, so that a name ends up with its first slot.
    for (auto slot = static_cast<MemberId>(m_members.size()); slot > 0; --slot)
        m_ids.insert(QString(m_members[slot - 1].name).toLower(), slot);
}

Ref<Object> ClassInfo::create() const
{
    if (!m_factory)
        throw Error(errors::NoSuchClass);
    return m_factory();
}

MemberId ClassInfo::idOf(const QString& memberName) const
{
    const MemberId id = m_ids.value(memberName.toLower());
    if (id == 0)
        throw Error(errors::NoSuchMember);
    return id;
}

const Member& ClassInfo::member(MemberId id, Access access) const
{
    if (id >= 1 && id <= std::ssize(m_members)) {
        const std::string_view name = m_members[id - 1].name;
        for (const Member& member : std::span(m_members).subspan(id - 1))
            if (member.name == name && accessOf(member) == access)
                return member;
    }
    throw Error(errors::NoSuchMember);
}

Object::Object()
{
    ++liveObjects;
}

Object::~Object()
{
    --liveObjects;
}

int Object::liveCount()
{
    return liveObjects;
}

Variant Object::invoke(MemberId id, Access access, std::span<Variant> arguments)
{
    // An event handler that the member runs may release the last other reference.
    const Ref<Object> self(this);

    const Member& member = classInfo().member(id, access);
    const std::vector<Variant> passed = declaredArguments(member.parameters, arguments);
    std::vector<Variant> working = passed;

    // A variable that was merely converted on its way in keeps its type.
    const auto writeBack = qScopeGuard([&] {
        for (std::size_t i = 0; i < arguments.size(); ++i)
            if (member.parameters[i].byReference && !arguments[i].isMissing() && working[i] != passed[i])
                arguments[i] = std::move(working[i]);
    });
    return member.run(*this, working);
}

Variant Object::callByReference(const QString& name, std::span<Variant> arguments)
{
    return invoke(classInfo().idOf(name), Access::Call, arguments);
}

Variant Object::call(const QString& name, std::vector<Variant> arguments)
{
    return callByReference(name, arguments);
}

void Object::assign(const QString& name, Variant value)
{
    invoke(classInfo().idOf(name), Access::Assign, {&value, 1});
}

} // namespace zq::automation
