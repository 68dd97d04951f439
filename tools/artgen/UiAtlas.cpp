/*
 * Gathers the shared interface sprites into one atlas. The build function creates a single builder
 * and passes it through five helpers, grouped by use, which draw each picture and add it with a
 * name and a slicing border. Packing comes after the last helper, so that the result holds all the
 * sprites. Sprites given empty braces set no border; the others must have borders wide enough to
 * hold their rounded corners, so radius, shadow and border have to change together.
 */
#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Currency.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/GameArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

namespace {

// Twice the edge must stay below the picture size to leave a middle to stretch: 52 on a 128-pixel
// panel leaves 24 pixels.
Border Even(int edge) {
    return {edge, edge, edge, edge};
}

// Backgrounds and controls, many of them sliced. For a Panel the border has to cover the shadow
// margin plus the corner radius, and the bottom needs the most, because the body sits higher than
// the centre of its picture.
void AddCommon(AtlasBuilder& atlas) {
    Image white(1, 1, kWhite);
    atlas.Add({"white", white, {}});
    atlas.Add({"white_rounded", WhiteRounded(64, 20), Even(24)});
    // A radius of half the size turns the rounded square into a full disc.
    atlas.Add({"circle", WhiteRounded(128, 64), {}});
    atlas.Add({"panel", Panel(Solid(kWhite), 128, 32, 12), Even(52)});
    atlas.Add({"panel_violet",
               Panel(Vertical(0, 128, Hex(0xA07CFF), kVioletDeep), 128, 32, 12, Hex(0xFFFFFF, 0.35f)),
               Even(52)});
    atlas.Add({"panel_dark", Panel(Solid(Hex(0x140A33, 0.78f)), 96, 24, 0), Even(30)});
    atlas.Add({"panel_header",
               Panel(Vertical(0, 128, Hex(0xFF7BC0), Hex(0x8B3CF0)), 128, 28, 8, Hex(0xFFFFFF, 0.5f)),
               Even(44)});
    atlas.Add({"input_field", Panel(Solid(Hex(0xF1ECFF)), 96, 22, 0, Hex(0xCDBFFF)), Even(28)});
    atlas.Add({"money_bg", Panel(Solid(Hex(0x1A0B3D, 0.45f)), 80, 36, 0), Even(38)});
    // The tight case: the body ends 1.3 × 10 = 13 pixels above the bottom and the radius is 36, so
    // the corner takes 49 of the 50 border pixels. A larger radius or shadow would push the curve
    // into the stretched middle.
    atlas.Add({"bottom_bar", Panel(Vertical(0, 128, kWhite, Hex(0xF1ECFF)), 128, 36, 10), Even(50)});
    // Here the corner needs 1.3 × 6 + 28 = 35.8 pixels, just inside the border of 36.
    atlas.Add({"tab_selected", Panel(Vertical(0, 96, Hex(0xB79CFF), kViolet), 96, 28, 6), Even(36)});
    atlas.Add({"progress_bg", ProgressBar(64, 28, false), {14, 14, 14, 14}});
    atlas.Add({"progress_fill", ProgressBar(64, 28, true), {14, 14, 14, 14}});
    const struct {
        const char* name;
        Rgba colour;
    } buttons[] = {{"button_green", kGreen}, {"button_blue", kBlue},     {"button_orange", kOrange},
                   {"button_grey", kGrey},   {"button_violet", kViolet}, {"button_red", kRed}};
    // At 160 by 88 the side corners take 4 + 24 = 28 pixels, within 34. The upper corners end at
    // row 26, while the lower ones start at row 52 with the lip beneath them, so top and bottom
    // need different borders. Changing the inset, radius or lip in GlossyButton means checking
    // these numbers again.
    for (const auto& b : buttons) atlas.Add({b.name, GlossyButton(b.colour, 160, 88), {34, 38, 34, 28}});
}

void AddIcons(Fonts& fonts, AtlasBuilder& atlas) {
    atlas.Add({"close", RoundGlyphButton(Glyph::Close, 80, kRed), {}});
    atlas.Add({"back", GlyphIcon(Glyph::Back, 72, kWhite), {}});
    atlas.Add({"forward", GlyphIcon(Glyph::Forward, 72, kWhite), {}});
    atlas.Add({"menu", GlyphIcon(Glyph::Menu, 72, kWhite), {}});
    atlas.Add({"info", RoundGlyphButton(Glyph::Info, 64, kBlue), {}});
    atlas.Add({"button_plus", RoundGlyphButton(Glyph::Plus, 72, kGreen), {}});
    atlas.Add({"button_minus", RoundGlyphButton(Glyph::Minus, 72, kOrange), {}});
    // Same glyph and size as the enabled buttons, so swapping the sprites changes the colour and
    // not the layout.
    atlas.Add({"button_plus_disabled", RoundGlyphButton(Glyph::Plus, 72, kGrey), {}});
    atlas.Add({"button_minus_disabled", RoundGlyphButton(Glyph::Minus, 72, kGrey), {}});
    atlas.Add({"tick", RoundGlyphButton(Glyph::Tick, 64, kGreen), {}});
    atlas.Add({"video", RoundGlyphButton(Glyph::Play, 64, kOrange), {}});
    atlas.Add({"spinner", Spinner(96), {}});
    atlas.Add({"star", GoldStar(96), {}});
    atlas.Add({"sparkle", Sparkle(64), {}});
    atlas.Add({"glow", Glow(256, kWhite), {}});
    atlas.Add({"rays", RayBurst(512, kWhite.WithAlpha(0.9f), 18), {}});
    Image dot(32, 32);
    Fill(dot, Circle(16, 16, 14), Solid(kWhite));
    // Painting a disc of radius 11 over a white one of radius 14 leaves a 3-pixel white ring. The
    // gradient runs from 5 to 27, exactly the height of the red disc.
    Fill(dot, Circle(16, 16, 11), Vertical(5, 27, Lighter(kRed, 0.2f), kRedDeep));
    atlas.Add({"badge_dot", dot, {}});
    atlas.Add({"badge_free", Tag(fonts, 120, kRed, "FREE"), {}});
    atlas.Add({"switch_on", Switch(96, true), {}});
    atlas.Add({"switch_off", Switch(96, false), {}});
    atlas.Add({"avatar_frame", AvatarFrame(144), {}});
    atlas.Add({"lock", EmojiIcon(fonts, "🔒", 72), {}});
    atlas.Add({"clock", EmojiIcon(fonts, "⏰", 72), {}});
    atlas.Add({"calendar", EmojiIcon(fonts, "📅", 96), {}});
}

void AddCurrency(Fonts& fonts, AtlasBuilder& atlas) {
    atlas.Add({"coin", CoinIcon(96), {}});
    // The small versions are drawn afresh at 48 pixels and not scaled down from the 96-pixel
    // picture.
    atlas.Add({"coin_small", CoinIcon(48), {}});
    atlas.Add({"cash", CashIcon(fonts, 96), {}});
    atlas.Add({"cash_small", CashIcon(fonts, 48), {}});
    atlas.Add({"coins", CoinPile(160), {}});
    atlas.Add({"cash_stack", CashStack(fonts, 160), {}});
    atlas.Add({"dollar", DollarSign(fonts, 64), {}});
    atlas.Add({"scratch_card", ScratchCardIcon(96), {}});
    atlas.Add({"free_spin", FreeSpinIcon(fonts, 96), {}});
    atlas.Add({"gift_box", GiftBox(128, kPink, kGold), {}});
    atlas.Add({"wallet", Wallet(128), {}});
}

// Each row pairs a sprite name with its enum value, so the row order does not matter, but a new
// Tab needs a row here to get sprites. The scratch row yields tab_scratch_on and tab_scratch_off,
// both at size 96.
void AddTabs(Fonts& fonts, AtlasBuilder& atlas) {
    const struct {
        const char* name;
        Tab tab;
    } tabs[] = {{"scratch", Tab::Scratch},
                {"spin", Tab::Spin},
                {"lotto", Tab::Lotto},
                {"raffle", Tab::Raffle},
                {"gifts", Tab::Gifts}};
    for (const auto& t : tabs) {
        atlas.Add({std::string("tab_") + t.name + "_on", TabIcon(fonts, t.tab, 96, true), {}});
        atlas.Add({std::string("tab_") + t.name + "_off", TabIcon(fonts, t.tab, 96, false), {}});
    }
}

void AddGames(Fonts& fonts, AtlasBuilder& atlas) {
    // Scratch card.
    atlas.Add({"card_face", CardFace(128), Even(40)});
    atlas.Add({"card_cell", CardCell(96), Even(30)});
    for (int level = 0; level < 3; ++level) {
        const char* names[] = {"prize_burst_small", "prize_burst_middle", "prize_burst_large"};
        // The level picks the name and the burst, and sets the size: 200, 240 and 280 pixels.
        // Raising the loop limit needs another name too, or the index runs past the array.
        atlas.Add({names[level], PrizeBurst(200 + 40 * level, level), {}});
    }
    atlas.Add({"lucky_badge", StarBadge(fonts, 200, "LUCKY"), {}});
    // Lotto.
    atlas.Add({"ball_normal", LottoBall(fonts, 96, Hex(0xF4F1FF)), {}});
    // The number argument is left at its empty default, so no digits are painted and one sprite
    // can serve for any ball of its kind.
    atlas.Add({"ball_normal_selected", LottoBall(fonts, 96, kBlue), {}});
    atlas.Add({"ball_lucky", LottoBall(fonts, 96, Hex(0xFFE9A6)), {}});
    atlas.Add({"ball_lucky_selected", LottoBall(fonts, 96, kRed), {}});
    atlas.Add({"ball_slot", BallSlot(96), {}});
    // Raffle.
    const struct {
        const char* type;
        const char* label;
        Rgba colour;
    } raffles[] = {{"hourly", "HOURLY", kBlue},
                   {"daily", "DAILY", kGreen},
                   {"weekly", "WEEKLY", kOrange},
                   {"monthly", "MONTHLY", kViolet}};
    // One row makes two sprites that share a suffix and a colour: hourly gives raffle_bg_hourly
    // and ticket_hourly, both blue.
    for (const auto& r : raffles) {
        atlas.Add({std::string("raffle_bg_") + r.type, ColourCard(r.colour, 128, 28), Even(44)});
        atlas.Add({std::string("ticket_") + r.type, Ticket(fonts, 200, r.colour, r.label), {}});
    }
    atlas.Add({"ticket", Ticket(fonts, 200, kOrange, "TICKET"), {}});
    // Check-in.
    atlas.Add({"checkin_bg_uncheck", CheckInTile(TileState::UnCheck, 128), Even(44)});
    // The names differ from the enum: the Checking state goes with the suffix check, and Checked
    // with checked.
    atlas.Add({"checkin_bg_check", CheckInTile(TileState::Checking, 128), Even(44)});
    atlas.Add({"checkin_bg_checked", CheckInTile(TileState::Checked, 128), Even(44)});
    atlas.Add({"checkin_coin", CoinPile(96), {}});
    // The check pictures are one sixth larger than the plain ones, 112 against 96 here and 168
    // against 144 for cash.
    atlas.Add({"checkin_coin_check", CoinPile(112), {}});
    // Drawn at the plain size, then turned grey and moved 30 percent of the way to white, so a
    // luma of 0.5 becomes 0.65.
    atlas.Add({"checkin_coin_checked", Desaturated(CoinPile(96), 0.3f), {}});
    atlas.Add({"checkin_cash", CashStack(fonts, 144), {}});
    atlas.Add({"checkin_cash_check", CashStack(fonts, 168), {}});
    atlas.Add({"checkin_cash_checked", Desaturated(CashStack(fonts, 144), 0.3f), {}});
    // Leaderboard.
    atlas.Add({"crown", EmojiIcon(fonts, "👑", 112), {}});
    atlas.Add({"medal_gold", EmojiIcon(fonts, "🥇", 88), {}});
    atlas.Add({"medal_silver", EmojiIcon(fonts, "🥈", 88), {}});
    atlas.Add({"medal_bronze", EmojiIcon(fonts, "🥉", 88), {}});
    atlas.Add({"trophy", EmojiIcon(fonts, "🏆", 112), {}});
    // Mall cards: generic, no brand marks.
    atlas.Add({"giftcard_orange", GiftCard(fonts, 240, kOrange, "GIFT CARD"), {}});
    atlas.Add({"giftcard_red", GiftCard(fonts, 240, kRed, "GIFT CARD"), {}});
    atlas.Add({"giftcard_blue", GiftCard(fonts, 240, kBlue, "GIFT CARD"), {}});
    atlas.Add({"giftcard_wallet", GiftCard(fonts, 240, kBlueDeep, "E-WALLET"), {}});
    // Tips popup titles.
    atlas.Add({"tips_network", TipsNetwork(fonts, 360, 240), {}});
    atlas.Add({"tips_video", TipsVideo(fonts, 360, 240), {}});
    // The extra height scales the drawing as well, since its unit is height / 240: about 1.083
    // here against 1 for the other two.
    atlas.Add({"tips_offerwall", TipsOfferWall(fonts, 400, 260), {}});
}

}  // namespace

// One builder is shared by all five helpers, and Pack has to stay after them: a sprite added later
// would not be in the atlas handed to the output.
void BuildUiAtlas(Fonts& fonts, OutputSet& out) {
    AtlasBuilder atlas;
    AddCommon(atlas);
    AddIcons(fonts, atlas);
    AddCurrency(fonts, atlas);
    AddTabs(fonts, atlas);
    AddGames(fonts, atlas);
    out.AddAtlas(std::string(kAtlasFolder) + "/UI", atlas.Pack());
}

}  // namespace artgen
