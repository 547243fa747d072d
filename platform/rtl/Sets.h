/*
 * Set algebra on one 32-bit word. Single-element operations turn the element into a one-bit mask
 * through Bit, while union, difference and intersection combine whole words at once. Everything is
 * constexpr, so sets can be built at compile time.
 */
#pragma once
// TSet<E>: a set of enumeration elements 0 to 31, stored as a 32-bit mask.
#include <cstdint>
#include <initializer_list>

namespace oi {

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> elements)
    {
        for (E e : elements)
            FBits |= Bit(e);
    }
    // The set whose bit v stands for element v.
    static constexpr TSet FromBits(uint32_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E e) { FBits |= Bit(e); return *this; }
    constexpr TSet& Exclude(E e) { FBits &= ~Bit(e); return *this; }
    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr uint32_t Bit(E e)
    {
        auto v = static_cast<uint32_t>(e);
        // An element outside 0 to 31 gives an empty mask, so Include and Exclude change nothing
        // and Contains answers false. Shifting by 32 or more would be undefined.
        return v < 32 ? (uint32_t{1} << v) : 0;
    }
    uint32_t FBits = 0;
};

} // namespace oi
