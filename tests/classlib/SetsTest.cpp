// The set template: its operations, the bits it stores, and the uses it refuses
// at compile time (checked by static_assert, so this file compiling is the test).
#include "Classes.h"
#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Grids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

// Members at the ends of the 32 bits a set holds.
enum TEdge { edFirst = 0, edMiddle = 15, edLast = 31 };
using TEdges = TSet<TEdge>;

// ---- what does not compile ----

template <class S, class M>
concept Unites = requires(S s, M m) { s + m; };
template <class S, class M>
concept RemovesComplement = requires(S s, M m) { s & ~m; };
template <class S, class M>
concept OrsMember = requires(S s, M m) { s | m; };
template <class S>
concept Complements = requires(S s) { ~s; };
template <class S>
concept TestsAsCondition = requires(S s) { s ? 1 : 0; };
template <class S>
concept CastsToInteger = requires(S s) { static_cast<uint32_t>(s); };
template <class S>
concept AssignedInteger = requires(S s) { s = 5; };
template <class S>
concept TakesIntegerList = requires { S{1, 2}; };
template <class S>
void TakeSet(S)
{
}
template <class S>
concept PassedInteger = requires { TakeSet<S>(4); };

// The natural uses compile, so the refusals below are not a concept that never holds.
static_assert(Unites<TAnchors, TAnchorKind> && Unites<TFontStyles, TFontStyles>);
static_assert(requires(TAnchors s) { s - akLeft; s * TAnchors{akTop}; s == akTop; s != s; });
static_assert(PassedInteger<uint32_t> && AssignedInteger<uint32_t> && CastsToInteger<uint32_t>);

// A ~ on a bare member, | with a member: the integer arithmetic of flags.
static_assert(!RemovesComplement<TAnchors, TAnchorKind> && !RemovesComplement<TFontStyles, TFontStyle>);
static_assert(!OrsMember<TAnchors, TAnchorKind> && !OrsMember<TShiftState, TShiftFlag>);
static_assert(!OrsMember<TAnchors, TAnchors> && !Complements<TAnchors>);
// A bare integer assigned or passed as a set.
static_assert(!AssignedInteger<TAnchors> && !PassedInteger<TBorderIcons> && !TakesIntegerList<TFontStyles>);
static_assert(!std::is_constructible_v<TControlStyle, uint32_t> && !std::is_convertible_v<int, TComponentState>);
// Another enumeration's member, or another set.
static_assert(!Unites<TAnchors, TFontStyle> && !Unites<TFontStyles, TAnchors>);
static_assert(!Unites<TControlStyle, TControlStateFlag>);
static_assert(!std::is_convertible_v<TComponentStateFlag, TControlStyle>);
// A set converted to an integer or a truth value.
static_assert(!CastsToInteger<TAnchors> && !TestsAsCondition<TGridDrawState>);
static_assert(!std::is_convertible_v<TShiftState, int> && !std::is_convertible_v<TBorderIcons, bool>);

// ---- operations ----

struct SetCase {
    const char* What;
    TEdges Got;
    uint32_t Bits;
};

TEST(Sets, OperationsGiveTheMembersTheyName)
{
    const TEdges firstTwo{edFirst, edMiddle};
    const SetCase cases[] = {
        {"empty", TEdges(), 0},
        {"one member", edLast, 0x80000000u},
        {"list, a member twice", TEdges{edFirst, edLast, edFirst}, 0x80000001u},
        {"union", firstTwo + edLast, 0x80008001u},
        {"union with a member held", firstTwo + edMiddle, 0x8001u},
        {"difference", firstTwo - edFirst, 0x8000u},
        {"difference of a member not held", firstTwo - edLast, 0x8001u},
        {"difference of everything", firstTwo - firstTwo, 0},
        {"intersection", firstTwo * TEdges{edMiddle, edLast}, 0x8000u},
        {"intersection, nothing shared", firstTwo * edLast, 0},
        {"include", TEdges(edFirst).Include(edLast), 0x80000001u},
        {"include held", TEdges(edFirst).Include(edFirst), 0x1u},
        {"exclude", TEdges(firstTwo).Exclude(edMiddle), 0x1u},
        {"exclude not held", TEdges(firstTwo).Exclude(edLast), 0x8001u},
        {"from bits", TEdges::FromBits(0x80000001u), 0x80000001u},
    };
    for (const SetCase& c : cases) EXPECT_EQ(c.Got.Bits(), c.Bits) << c.What;

    TEdges s = firstTwo;
    s += edLast;
    EXPECT_EQ(s.Bits(), 0x80008001u);
    s -= firstTwo;
    EXPECT_EQ(s, edLast);
    s *= firstTwo;
    EXPECT_TRUE(s.Empty());
}

TEST(Sets, MembershipEmptinessAndEquality)
{
    const TEdges s{edFirst, edLast};
    EXPECT_TRUE(s.Contains(edFirst));
    EXPECT_TRUE(s.Contains(edLast));
    EXPECT_FALSE(s.Contains(edMiddle));
    EXPECT_FALSE(s.Empty());
    EXPECT_TRUE(TEdges().Empty());
    EXPECT_TRUE(TEdges::FromBits(0).Empty());
    EXPECT_TRUE(s == TEdges({edLast, edFirst}));
    EXPECT_FALSE(s != TEdges({edLast, edFirst}));
    EXPECT_TRUE(s != edFirst);
    EXPECT_FALSE(s == TEdges::FromBits(0x80000000u));
}

// Members are bit positions, so a set's bits are the flag values the sets had before
// they were sets: what form descriptions and platform calls read stays the same.
TEST(Sets, BitsAreTheStoredFlagValues)
{
    const struct {
        const char* What;
        uint32_t Bits;
        uint32_t Stored;
    } cases[] = {
        {"anchors left, top", TAnchors{akLeft, akTop}.Bits(), 1 | 2},
        {"anchors right, bottom", TAnchors{akRight, akBottom}.Bits(), 4 | 8},
        {"shift, alt, ctrl", TShiftState{ssShift, ssAlt, ssCtrl}.Bits(), 1 | 2 | 4},
        {"border icons of a form", TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits(), 1 | 2 | 4},
        {"help icon", TBorderIcons(biHelp).Bits(), 8},
        {"bold, italic", TFontStyles{fsBold, fsItalic}.Bits(), 1 | 2},
        {"underline, strike-out", TFontStyles{fsUnderline, fsStrikeOut}.Bits(), 4 | 8},
        {"control style default", TControlStyle{csClickEvents, csDoubleClicks}.Bits(), (1u << 2) | (1u << 6)},
        {"parent background", TControlStyle(csParentBackground).Bits(), 1u << 11},
        {"paint copy", TControlState(csPaintCopy).Bits(), 1},
        {"loading, reading", TComponentState{csLoading, csReading}.Bits(), 1 | 2},
        {"designing, updating", TComponentState{csDesigning, csUpdating}.Bits(), 16 | 32},
        {"selected, focused, fixed", TGridDrawState{gdSelected, gdFocused, gdFixed}.Bits(), 1 | 2 | 4},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Bits, c.Stored) << c.What;
    TControl control(nullptr);
    EXPECT_EQ(control.Anchors().Bits(), 3u);
    EXPECT_EQ(control.ControlStyle.Bits(), 0x44u);
}

}  // namespace
