#pragma once

#include "platform/automation/object.h"

#include <QHash>

namespace zq::automation {

// Items counted from 1, each with an optional key that matches in any case and character width.
class Collection : public Object {
    ZQ_AUTOMATION_CLASS(Collection)

public:
    // A key that is present fails with error 457.
    void Add(const Variant& item, const Variant& key = Missing());
    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    // A text is a key (error 5 when absent), a number a position (error 9 when out of range).
    Variant Item(const Variant& index) const;
    void Remove(const Variant& index);

    // No object wherever Item would fail, or the item is of another class.
    template <typename T>
    Ref<T> find(const Variant& index) const
    {
        try {
            return Item(index).toObject<T>();
        } catch (const Error&) {
            return {};
        }
    }

    // Fails with error 13 if an item is of another class.
    template <typename T>
    std::vector<Ref<T>> objects() const
    {
        std::vector<Ref<T>> objects;
        for (const Variant& item : m_items)
            objects.push_back(item.toObject<T>());
        return objects;
    }

    const std::vector<Variant>& items() const { return m_items; }

private:
    std::size_t offsetOf(const Variant& index) const;

    std::vector<Variant> m_items;
    QHash<QString, std::size_t> m_offsets;
};

} // namespace zq::automation
