#pragma once
// A set of the members of an unscoped enumeration whose values are bit positions
// 0..31. It takes only its own enumeration's members and never becomes or comes
// from an integer by itself: stored values and platform calls go through Bits
// and FromBits, so `Options() & ~toAllowControls` and `Options() | toX` do not compile.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <class E>
class TSet {
    static_assert(std::is_enum_v<E> && std::is_convertible_v<E, int>, "a set is over an unscoped enumeration");

public:
    constexpr TSet() noexcept = default;
    constexpr TSet(E member) noexcept : FBits(Bit(member)) {}
    constexpr TSet(std::initializer_list<E> members) noexcept
    {
        for (E m : members) FBits |= Bit(m);
    }
    static constexpr TSet FromBits(uint32_t bits) noexcept
    {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr uint32_t Bits() const noexcept { return FBits; }

    constexpr bool Contains(E member) const noexcept { return (FBits & Bit(member)) != 0; }
    constexpr bool Empty() const noexcept { return FBits == 0; }
    constexpr TSet& Include(E member) noexcept
    {
        FBits |= Bit(member);
        return *this;
    }
    constexpr TSet& Exclude(E member) noexcept
    {
        FBits &= ~Bit(member);
        return *this;
    }

    friend constexpr TSet operator+(TSet a, TSet b) noexcept { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) noexcept { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TSet operator*(TSet a, TSet b) noexcept { return FromBits(a.FBits & b.FBits); }
    constexpr TSet& operator+=(TSet b) noexcept { return *this = *this + b; }
    constexpr TSet& operator-=(TSet b) noexcept { return *this = *this - b; }
    constexpr TSet& operator*=(TSet b) noexcept { return *this = *this * b; }
    friend constexpr bool operator==(TSet a, TSet b) noexcept { return a.FBits == b.FBits; }
    friend constexpr bool operator!=(TSet a, TSet b) noexcept { return a.FBits != b.FBits; }

private:
    static constexpr uint32_t Bit(E member) noexcept { return uint32_t(1) << static_cast<unsigned>(member); }
    uint32_t FBits = 0;
};
