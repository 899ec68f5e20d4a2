#pragma once

#include "platform/runtime/error.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace zq::automation {

// The count lives in the object, so that a member can keep its own object alive while it calls the host.
class Counted {
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    // Keeps the object alive while one of its members calls out, to a host that may let go of it meanwhile.
    class Hold {
    public:
        explicit Hold(Counted& object) : m_object(object)
        {
            m_object.retain();
            ++m_object.m_holds;
        }
        ~Hold()
        {
            --m_object.m_holds;
            m_object.release();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Counted& m_object;
    };

protected:
    Counted() = default;
    virtual ~Counted() = default;

    // Everybody else has let go of the object while a hold of its own keeps it a little longer; what must
    // stop with its last user stops now.
    virtual void abandoned() noexcept {}

private:
    template <typename T>
    friend class Ref;

    void retain() noexcept { ++m_references; }
    void release() noexcept;

    int m_references = 0;
    int m_holds = 0;
};

// A counted reference, or none. Reaching through an empty one fails with error 91.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) : Ref(object, object) {}
    Ref(const Ref& other) : Ref(other.m_object, other.m_counted) {}
    template <std::derived_from<T> Derived>
    Ref(const Ref<Derived>& other) : Ref(other.get())
    {
    }
    Ref(Ref&& other) noexcept { swap(other); }

    Ref& operator=(Ref other) noexcept
    {
        swap(other);
        return *this;
    }

    ~Ref()
    {
        if (m_counted)
            m_counted->release();
    }

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Ref& other) const { return m_object == other.m_object; }

    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!m_object)
            throw Error(errors::NoObject);
        return m_object;
    }

private:
    Ref(T* object, Counted* counted) : m_object(object), m_counted(counted)
    {
        if (m_counted)
            m_counted->retain();
    }

    void swap(Ref& other) noexcept
    {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    T* m_object = nullptr;
    Counted* m_counted = nullptr; // the same object; lets a header hold a Ref to a class it only names
};

template <typename T, typename... Arguments>
Ref<T> make(Arguments&&... arguments)
{
    return Ref<T>(new T(std::forward<Arguments>(arguments)...));
}

} // namespace zq::automation
