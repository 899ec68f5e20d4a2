/*
 * Keeps the items in a vector and maps folded keys to offsets from 0 in it, while callers count
 * from 1. Item and Remove both go through offsetOf, which turns a key or a position into such an
 * offset.
 */
#include "platform/automation/collection.h"

#include "platform/automation/members.h"
#include "platform/runtime/text.h"

namespace zq::automation {

Members Collection::members()
{
    return {
        method("Item", &Self::Item, {"Index"}),
        method("Add", &Self::Add, {"Item", {"Key", Missing()}}),
        method("Count", &Self::Count),
        method("Remove", &Self::Remove, {"Index"}),
    };
}

void Collection::Add(const Variant& item, const Variant& key)
{
    if (!key.isMissing()) {
        if (key.kind() != Variant::Kind::Text)
            throw Error(errors::TypeMismatch);
        const QString folded = foldText(key.toText());
        if (m_offsets.contains(folded))
            throw Error(errors::DuplicateKey);
        // The size before the push is the offset that the new item will have.
        m_offsets.insert(folded, m_items.size());
    }
    m_items.push_back(item);
}

Variant Collection::Item(const Variant& index) const
{
    return m_items[offsetOf(index)];
}

void Collection::Remove(const Variant& index)
{
    const std::size_t removed = offsetOf(index);
    // The keys must follow the items as the gap closes: removing offset 1 of three drops its key,
    // if it has one, and turns offset 2 into 1.
    m_offsets.removeIf([&](const auto& entry) { return entry.value() == removed; });
    for (std::size_t& offset : m_offsets)
        if (offset > removed)
            --offset;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(removed));
}

std::size_t Collection::offsetOf(const Variant& index) const
{
    if (index.kind() == Variant::Kind::Text) {
        const auto found = m_offsets.constFind(foldText(index.toText()));
        if (found == m_offsets.cend())
            throw Error(errors::InvalidCall);
        return *found;
    }
    const std::int32_t position = index.toLong();
    if (position < 1 || position > Count())
        throw Error(errors::SubscriptOutOfRange);
    return position - 1;
}

} // namespace zq::automation
