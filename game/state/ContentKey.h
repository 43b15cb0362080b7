// Every piece of content and currency in the game, in numbered blocks per kind. The save
// record stores these as their integer values, so the values never change. The kind of a
// key is the block its name starts with ("Toy_", "Sticker_", ...), kept in the name table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonFields.h"

// X(name, value) for every named key, in value blocks.
#define TW_CONTENT_KEYS(X) \
    /* Layout markers a tray's content list may hold */ \
    X(Border, -101) \
    X(Spacer, -100) \
    /* No content */ \
    X(None, 0) \
    /* Answers of GameExtensions::GetContentType */ \
    X(ContentType_Default, 1) \
    X(ContentType_Paid, 2) \
    X(ContentType_RewardedVideo, 3) \
    /* Toys */ \
    X(Toy_Brumple, 100) \
    X(Toy_Quindle, 101) \
    X(Toy_Flurrow, 102) \
    X(Toy_Pelgrin, 103) \
    X(Toy_Trokk, 104) \
    X(Toy_Yomblet, 105) \
    X(Toy_Dorvin, 106) \
    X(Toy_Nubbleton, 107) \
    X(Toy_Poop, 108) \
    X(Toy_Deer, 109) \
    X(Toy_Lion, 110) \
    X(Toy_Turtle, 111) \
    X(Toy_Giraffe, 112) \
    X(Toy_Cactus, 113) \
    X(Toy_Octopus, 114) \
    X(Toy_Avocado, 115) \
    X(Toy_Lumkis, 116) \
    X(Toy_Dragon, 117) \
    X(Toy_Rooster, 118) \
    X(Toy_Sunflower, 119) \
    X(Toy_Cute_Dragon, 120) \
    X(Toy_Star, 121) \
    X(Toy_Cow, 122) \
    X(Toy_Alpaca, 123) \
    X(Toy_Crab, 124) \
    X(Toy_Dinosaur, 125) \
    X(Toy_Spider, 126) \
    X(Toy_Seahorse, 127) \
    X(Toy_Grumbard, 128) \
    X(Toy_Rocket, 129) \
    X(Toy_Soccer_Ball, 130) \
    X(Toy_Chonkle, 131) \
    X(Toy_Whirra_Quarv, 132) \
    X(Toy_Bigga_Dulmex_Hupplet, 133) \
    X(Toy_GlimmerkinBlue, 134) \
    X(Toy_GlimmerkinYellow, 135) \
    X(Toy_Kettrow, 136) \
    X(Toy_Faldrin, 137) \
    X(Toy_Mirrick, 138) \
    X(Toy_Boss_Faldrin, 139) \
    X(Toy_Boss_Mirrick, 140) \
    X(Toy_JesterChonkle, 141) \
    X(Toy_Zorquil, 142) \
    X(Toy_Garvel, 143) \
    X(Toy_Vantorp, 144) \
    /* Toy materials */ \
    X(Texture_Blanket_1_Toy, 200) \
    X(Texture_Fabric_1_Toy, 201) \
    X(Texture_Fabric_2_Toy, 202) \
    X(Texture_Hearts_1_Toy, 203) \
    X(Texture_Knitted_1_Toy, 204) \
    X(Texture_Leather_1_Toy, 205) \
    X(Texture_Solid_1_Toy, 206) \
    X(Texture_Stars, 207) \
    /* Reward box of the colour kind (no paint can) */ \
    X(Color_RewardBox, 297) \
    /* Spray colours */ \
    X(Color_Brown, 300) \
    X(Color_Blue_Light, 301) \
    X(Color_Blue_Dark, 302) \
    X(Color_Green_Dark, 303) \
    X(Color_Green_Light, 304) \
    X(Color_Orange, 305) \
    X(Color_Red, 306) \
    X(Color_Pink, 307) \
    X(Color_Yellow, 308) \
    X(Color_Purple, 309) \
    X(Color_Gray_Dark, 310) \
    X(Color_Gray_Light, 311) \
    X(Color_White, 312) \
    X(Color_Peach, 313) \
    X(Color_Gradient_1, 314) \
    X(Color_Glitter_1, 315) \
    X(Color_Gradient_2, 316) \
    X(Color_Glitter_2, 317) \
    X(Color_Leopard_1, 318) \
    X(Color_Cow, 319) \
    X(Color_Giraffe, 320) \
    X(Color_Leopard_Green, 321) \
    X(Color_Leopard_Rainbow, 322) \
    X(Color_Snake, 323) \
    X(Color_Tiger, 324) \
    X(Color_Zebra, 325) \
    X(Color_Snake_2, 326) \
    /* Gift boxes */ \
    X(GiftBox_Red, 601) \
    X(GiftBox_Blue, 602) \
    X(GiftBox_Green, 603) \
    /* Reward box of the accessory kind */ \
    X(Accesoir_RewardBox, 605) \
    /* Currencies */ \
    X(Money, 800) \
    X(Ticket, 801) \
    /* Paint cans: the spray colour of the same suffix + 2700 */ \
    X(PaintingCan_Brown, 3000) \
    X(PaintingCan_Blue_Light, 3001) \
    X(PaintingCan_Blue_Dark, 3002) \
    X(PaintingCan_Green_Dark, 3003) \
    X(PaintingCan_Green_Light, 3004) \
    X(PaintingCan_Orange, 3005) \
    X(PaintingCan_Red, 3006) \
    X(PaintingCan_Pink, 3007) \
    X(PaintingCan_Yellow, 3008) \
    X(PaintingCan_Purple, 3009) \
    X(PaintingCan_Gray_Dark, 3010) \
    X(PaintingCan_Gray_Light, 3011) \
    X(PaintingCan_White, 3012) \
    X(PaintingCan_Peach, 3013) \
    X(PaintingCan_Gradient_1, 3014) \
    X(PaintingCan_Glitter_1, 3015) \
    X(PaintingCan_Gradient_2, 3016) \
    X(PaintingCan_Glitter_2, 3017) \
    X(PaintingCan_Leopard_1, 3018) \
    X(PaintingCan_Cow, 3019) \
    X(PaintingCan_Giraffe, 3020) \
    X(PaintingCan_Leopard_Green, 3021) \
    X(PaintingCan_Leopard_Rainbow, 3022) \
    X(PaintingCan_Snake, 3023) \
    X(PaintingCan_Tiger, 3024) \
    X(PaintingCan_Zebra, 3025) \
    X(PaintingCan_Snake_2, 3026) \
    /* Accessories, eyes: n = 4099 + n */ \
    X(Accesoir_Eyes_1, 4100) \
    X(Accesoir_Eyes_2, 4101) \
    X(Accesoir_Eyes_3, 4102) \
    X(Accesoir_Eyes_4, 4103) \
    X(Accesoir_Eyes_5, 4104) \
    X(Accesoir_Eyes_6, 4105) \
    X(Accesoir_Eyes_7, 4106) \
    X(Accesoir_Eyes_8, 4107) \
    X(Accesoir_Eyes_9, 4108) \
    X(Accesoir_Eyes_10, 4109) \
    X(Accesoir_Eyes_11, 4110) \
    X(Accesoir_Eyes_12, 4111) \
    X(Accesoir_Eyes_13, 4112) \
    X(Accesoir_Eyes_14, 4113) \
    X(Accesoir_Eyes_15, 4114) \
    X(Accesoir_Eyes_16, 4115) \
    X(Accesoir_Eyes_17, 4116) \
    X(Accesoir_Eyes_18, 4117) \
    X(Accesoir_Eyes_19, 4118) \
    X(Accesoir_Eyes_20, 4119) \
    X(Accesoir_Eyes_21, 4120) \
    X(Accesoir_Eyes_22, 4121) \
    X(Accesoir_Eyes_23, 4122) \
    X(Accesoir_Eyes_24, 4123) \
    X(Accesoir_Eyes_25, 4124) \
    X(Accesoir_Eyes_26, 4125) \
    X(Accesoir_Eyes_27, 4126) \
    X(Accesoir_Eyes_28, 4127) \
    X(Accesoir_Eyes_29, 4128) \
    X(Accesoir_Eyes_30, 4129) \
    X(Accesoir_Eyes_31, 4130) \
    X(Accesoir_Eyes_32, 4131) \
    X(Accesoir_Eyes_33, 4132) \
    X(Accesoir_Eyes_34, 4133) \
    X(Accesoir_Eyes_35, 4134) \
    X(Accesoir_Eyes_36, 4135) \
    X(Accesoir_Eyes_37, 4136) \
    /* Accessories, mouth: n = 4199 + n */ \
    X(Accesoir_Mouth_1, 4200) \
    X(Accesoir_Mouth_2, 4201) \
    X(Accesoir_Mouth_3, 4202) \
    X(Accesoir_Mouth_4, 4203) \
    X(Accesoir_Mouth_5, 4204) \
    X(Accesoir_Mouth_6, 4205) \
    X(Accesoir_Mouth_7, 4206) \
    X(Accesoir_Mouth_8, 4207) \
    X(Accesoir_Mouth_9, 4208) \
    X(Accesoir_Mouth_10, 4209) \
    X(Accesoir_Mouth_11, 4210) \
    X(Accesoir_Mouth_12, 4211) \
    X(Accesoir_Mouth_13, 4212) \
    X(Accesoir_Mouth_14, 4213) \
    X(Accesoir_Mouth_15, 4214) \
    X(Accesoir_Mouth_16, 4215) \
    X(Accesoir_Mouth_17, 4216) \
    X(Accesoir_Mouth_18, 4217) \
    X(Accesoir_Mouth_19, 4218) \
    X(Accesoir_Mouth_20, 4219) \
    X(Accesoir_Mouth_21, 4220) \
    X(Accesoir_Mouth_22, 4221) \
    X(Accesoir_Mouth_23, 4222) \
    X(Accesoir_Mouth_24, 4223) \
    X(Accesoir_Mouth_25, 4224) \
    X(Accesoir_Mouth_26, 4225) \
    X(Accesoir_Mouth_27, 4226) \
    X(Accesoir_Mouth_28, 4227) \
    X(Accesoir_Mouth_29, 4228) \
    X(Accesoir_Mouth_30, 4229) \
    X(Accesoir_Mouth_31, 4230) \
    X(Accesoir_Mouth_32, 4231) \
    X(Accesoir_Mouth_33, 4232) \
    X(Accesoir_Mouth_34, 4233) \
    /* Accessories, glasses: n = 4299 + n */ \
    X(Accesoir_Glasses_1, 4300) \
    X(Accesoir_Glasses_2, 4301) \
    X(Accesoir_Glasses_3, 4302) \
    X(Accesoir_Glasses_4, 4303) \
    X(Accesoir_Glasses_5, 4304) \
    X(Accesoir_Glasses_6, 4305) \
    X(Accesoir_Glasses_7, 4306) \
    X(Accesoir_Glasses_8, 4307) \
    X(Accesoir_Glasses_9, 4308) \
    X(Accesoir_Glasses_10, 4309) \
    X(Accesoir_Glasses_11, 4310) \
    X(Accesoir_Glasses_12, 4311) \
    X(Accesoir_Glasses_13, 4312) \
    X(Accesoir_Glasses_14, 4313) \
    X(Accesoir_Glasses_15, 4314) \
    X(Accesoir_Glasses_16, 4315) \
    X(Accesoir_Glasses_17, 4316) \
    X(Accesoir_Glasses_18, 4317) \
    /* Accessories, body: n = 4399 + n */ \
    X(Accesoir_Body_1, 4400) \
    X(Accesoir_Body_2, 4401) \
    X(Accesoir_Body_3, 4402) \
    X(Accesoir_Body_4, 4403) \
    X(Accesoir_Body_5, 4404) \
    X(Accesoir_Body_6, 4405) \
    X(Accesoir_Body_7, 4406) \
    X(Accesoir_Body_8, 4407) \
    X(Accesoir_Body_9, 4408) \
    X(Accesoir_Body_10, 4409) \
    X(Accesoir_Body_11, 4410) \
    X(Accesoir_Body_12, 4411) \
    X(Accesoir_Body_13, 4412) \
    X(Accesoir_Body_14, 4413) \
    X(Accesoir_Body_15, 4414) \
    X(Accesoir_Body_16, 4415) \
    X(Accesoir_Body_17, 4416) \
    X(Accesoir_Body_18, 4417) \
    /* Accessories, hat: n = 4499 + n */ \
    X(Accesoir_Hat_1, 4500) \
    X(Accesoir_Hat_2, 4501) \
    X(Accesoir_Hat_3, 4502) \
    X(Accesoir_Hat_4, 4503) \
    X(Accesoir_Hat_5, 4504) \
    X(Accesoir_Hat_6, 4505) \
    X(Accesoir_Hat_7, 4506) \
    X(Accesoir_Hat_8, 4507) \
    X(Accesoir_Hat_9, 4508) \
    X(Accesoir_Hat_10, 4509) \
    X(Accesoir_Hat_11, 4510) \
    X(Accesoir_Hat_12, 4511) \
    X(Accesoir_Hat_13, 4512) \
    X(Accesoir_Hat_14, 4513) \
    X(Accesoir_Hat_15, 4514) \
    X(Accesoir_Hat_16, 4515) \
    X(Accesoir_Hat_17, 4516) \
    X(Accesoir_Hat_18, 4517) \
    X(Accesoir_Hat_19, 4518) \
    X(Accesoir_Hat_20, 4519) \
    X(Accesoir_Hat_21, 4520) \
    X(Accesoir_Hat_22, 4521) \
    X(Accesoir_Hat_23, 4522) \
    X(Accesoir_Hat_24, 4523) \
    X(Accesoir_Hat_25, 4524) \
    X(Accesoir_Hat_26, 4525) \
    X(Accesoir_Hat_27, 4526) \
    X(Accesoir_Hat_28, 4527) \
    X(Accesoir_Hat_29, 4528) \
    X(Accesoir_Hat_30, 4529) \
    X(Accesoir_Hat_31, 4530) \
    X(Accesoir_Hat_32, 4531) \
    X(Accesoir_Hat_33, 4532) \
    X(Accesoir_Hat_34, 4533) \
    X(Accesoir_Hat_35, 4534) \
    X(Accesoir_Hat_36, 4535) \
    /* Stickers: n = 4999 + n */ \
    X(Sticker_1, 5000) \
    X(Sticker_2, 5001) \
    X(Sticker_3, 5002) \
    X(Sticker_4, 5003) \
    X(Sticker_5, 5004) \
    X(Sticker_6, 5005) \
    X(Sticker_7, 5006) \
    X(Sticker_8, 5007) \
    X(Sticker_9, 5008) \
    X(Sticker_10, 5009) \
    X(Sticker_11, 5010) \
    X(Sticker_12, 5011) \
    X(Sticker_13, 5012) \
    X(Sticker_14, 5013) \
    X(Sticker_15, 5014) \
    X(Sticker_16, 5015) \
    X(Sticker_17, 5016) \
    X(Sticker_18, 5017) \
    X(Sticker_19, 5018) \
    X(Sticker_20, 5019) \
    X(Sticker_21, 5020) \
    X(Sticker_22, 5021) \
    X(Sticker_23, 5022) \
    X(Sticker_24, 5023) \
    X(Sticker_25, 5024) \
    X(Sticker_26, 5025) \
    X(Sticker_27, 5026) \
    X(Sticker_28, 5027) \
    X(Sticker_29, 5028) \
    X(Sticker_30, 5029) \
    X(Sticker_31, 5030) \
    X(Sticker_32, 5031) \
    X(Sticker_33, 5032) \
    X(Sticker_34, 5033) \
    X(Sticker_35, 5034) \
    X(Sticker_36, 5035) \
    X(Sticker_37, 5036) \
    X(Sticker_38, 5037) \
    X(Sticker_39, 5038) \
    X(Sticker_40, 5039) \
    X(Sticker_41, 5040) \
    X(Sticker_42, 5041) \
    X(Sticker_43, 5042) \
    X(Sticker_44, 5043) \
    X(Sticker_45, 5044) \
    X(Sticker_46, 5045) \
    X(Sticker_47, 5046) \
    X(Sticker_48, 5047) \
    X(Sticker_49, 5048) \
    X(Sticker_50, 5049) \
    X(Sticker_51, 5050) \
    X(Sticker_52, 5051) \
    X(Sticker_53, 5052) \
    /* Bath bombs (bath colours): n = 6999 + n */ \
    X(BathBomb_1, 7000) \
    X(BathBomb_2, 7001) \
    X(BathBomb_3, 7002) \
    X(BathBomb_4, 7003) \
    X(BathBomb_5, 7004) \
    X(BathBomb_6, 7005) \
    X(BathBomb_7, 7006) \
    X(BathBomb_8, 7007) \
    X(BathBomb_9, 7008) \

namespace tw {

// The fixed int underlying type lets a key hold any int, even one no enumerator names, so FromJson
// can keep a number such as 999 and code that switches on a key must expect it. A
// value-initialised key, as in CustomersOrder's ContentKey toyKey{}, is 0 and so equals None.
// Arithmetic needs a cast to int first, and its result may land on an unnamed value: Color_Brown
// is 300 and 300 + 2700 = 3000 is PaintingCan_Brown, but Color_RewardBox gives 297 + 2700 = 2997,
// which names nothing.
enum class ContentKey : int {
// Turns each list entry into an enumerator, so X(Toy_Star, 121) becomes Toy_Star = 121 with the
// comma that separates it from the next; the language accepts the one left after the last entry.
// ContentKey.cpp expands the same list with a macro of its own that turns the name into text, so a
// key added to the list gets its enumerator and its name together and the two cannot drift apart.
// The #undef after the expansion keeps the helper out of files that include this header.
#define TW_CONTENT_KEY_ENUMERATOR(name, value) name = value,
    // Every value is written out, so moving an entry within the list changes no number. Two
    // entries with the same name do not compile, but two with the same value do: the name table
    // then keeps the first name for the number, reads both names as that one key and puts it twice
    // in AllContentKeys. The prefix matters as well as the value, since the kind follows the name:
    // Color_RewardBox (297) and Accesoir_RewardBox (605) lie apart from the rest of their kinds
    // and still count as Color and Accesoir.
    TW_CONTENT_KEYS(TW_CONTENT_KEY_ENUMERATOR)
#undef TW_CONTENT_KEY_ENUMERATOR
};

// The name table, for logs and analytics. A value without a name reads as its number
// ("999"), as a saved integer that names no key does.
std::string ContentKeyName(ContentKey key);
// Tells a listed value from a bare number; ContentKeyName returns text for both. FromJson takes
// any int, so a key read from a save may fail this test: 999 gives false, 121 gives true. True
// does not mean there is something to show or own, because None (0), the layout markers Border
// (-101) and Spacer (-100) and the currencies are in the list too; ContentKindOf separates those
// from toys, stickers and the like.
bool IsNamedContentKey(ContentKey key);
// Matches the whole name exactly, case included: "Toy_Star" gives 121, while "toy_star" and "Star"
// give no value. Digits are not parsed, so "999", which ContentKeyName returns for the unnamed
// value 999, does not come back as a key. Test the optional itself rather than comparing the key
// with None: the text "None" is a listed name and gives an optional that holds ContentKey::None.
// The view is used only during the call, so the caller's text need not outlive it.
std::optional<ContentKey> ContentKeyFromName(std::string_view name);
// Every named key, in ascending value order.
const std::vector<ContentKey>& AllContentKeys();

// The kind of content a key is (None for currencies, markers and unnamed values).
enum class ContentKind { None, Toy, Texture, Color, PaintingCan, Accesoir, Sticker, GiftBox, BathBomb };
// The answer comes from the name's prefix, worked out once when the table is built, and not from a
// value range. A new block of numbers under a known prefix therefore needs no change, but a new
// prefix needs its own ContentKind and a row in KindOfName, or its keys read as None.
// ContentType_Paid, for instance, starts with none of the listed prefixes and gives None. That
// result does not tell Money from an unnamed 999; IsNamedContentKey does.
ContentKind ContentKindOf(ContentKey key);

// JSON: saves write the integer value; reading takes the integer (any value, named or not)
// or, for designers' files, the key's name.
void FromJson(const nlohmann::json& j, ContentKey& out, engine::JsonReadContext& ctx);
// Writes Toy_Star as 121, never as "Toy_Star", so renaming a key leaves existing saves readable,
// whereas changing its value would turn the saved number into another key or an unnamed one. An
// unnamed value is written unchanged too, so a number read by FromJson goes back out as it came
// in. Designers' files that give a key by name do depend on the name: after a rename the old text
// no longer matches.
nlohmann::ordered_json ToJson(ContentKey key);

}  // namespace tw
