#include "family/argv_bag.h"

#include "platform/runtime/error.h"

namespace zq {
namespace {

// A bet is priced through a dozen keys thousands of times in one action, and most keys differ at the ends.
bool sameKey(QStringView stored, QStringView key)
{
    return stored.size() == key.size() &&
           (key.isEmpty() || (stored.front() == key.front() && stored.back() == key.back() && stored == key));
}

} // namespace

OwArgvBag::OwArgvBag(std::initializer_list<Entry> entries)
{
    for (const auto& [key, value] : entries)
        setItem(key, value);
}

QString OwArgvBag::Item(QStringView key) const
{
    for (const Entry& entry : m_entries)
        if (sameKey(entry.key, key))
            return entry.value;
    return {};
}

void OwArgvBag::setItem(const QString& key, const QString& value)
{
    for (Entry& entry : m_entries) {
        if (sameKey(entry.key, key)) {
            entry.value = value;
            return;
        }
    }
    m_entries.append({key, value});
}

QString OwArgvBag::Key(int index) const
{
    if (index < 1 || index > Count())
        throw Error(errors::SubscriptOutOfRange);
    return m_entries[index - 1].key;
}

} // namespace zq
