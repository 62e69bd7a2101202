// The codes of a column's distinct numbers by their 64-bit key, found by open addressing: a probe
// touches one slot, and the slot of a key can be fetched into the cache before it is looked up.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <vector>

class KeyCodeIndex
{
public:
    static constexpr uint32_t None = UINT32_MAX;

    uint32_t find(quint64 key) const
    {
        if (m_slots.empty())
            return None;
        for (size_t i = slotOf(key);; i = (i + 1) & mask()) {
            const Slot &slot = m_slots[i];
            if (slot.code == 0)
                return None;
            if (slot.key == key)
                return slot.code - 1;
        }
    }
    // A key already in the index gets the new code.
    void insert(quint64 key, uint32_t code)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        size_t i = slotOf(key);
        for (; m_slots[i].code != 0; i = (i + 1) & mask())
            if (m_slots[i].key == key) {
                m_slots[i].code = code + 1;
                return;
            }
        m_slots[i] = Slot{key, code + 1};
        ++m_count;
    }
    // Where the look-up of a key starts, for a prefetch; null while the index is empty. (A function
    // that only prefetches counts as one without effect to the compiler, and its calls are dropped.)
    const void *slotAddress(quint64 key) const { return m_slots.empty() ? nullptr : &m_slots[slotOf(key)]; }
    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

private:
    struct Slot
    {
        quint64 key;
        uint32_t code; // the code + 1; 0 marks an empty slot
    };

    size_t mask() const { return m_slots.size() - 1; }
    // The high bits of a mixed key: neighbouring whole numbers and doubles that differ only in their
    // high bits spread alike.
    size_t slotOf(quint64 key) const
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return size_t(key >> m_shift);
    }
    void place(const Slot &slot)
    {
        size_t i = slotOf(slot.key);
        while (m_slots[i].code != 0)
            i = (i + 1) & mask();
        m_slots[i] = slot;
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(64, old.size() * 2), Slot{0, 0});
        m_shift = 64;
        for (size_t size = m_slots.size(); size > 1; size >>= 1)
            --m_shift;
        for (const Slot &slot : old)
            if (slot.code != 0)
                place(slot);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    int m_shift = 64;
};
