// InventoryCardTemplate: the card's parts placed in proportion to its size.
#include "collection/inventory/InventoryCardTemplate.h"

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/Palette.h"
#include "ui_kit/Panel.h"
#include "ui_kit/TypeScale.h"

namespace UI {

using namespace Runeholm::UiKit;
using Platform::Ui::Image;
using Platform::Ui::ImageType;
using Platform::Ui::Sprite;
using Platform::Ui::Vector2;

namespace {

// Builds the hero card's object tree with most sizes as fractions of the given width and height,
// and wires each part into the card's references. Named turns lists of names into the sprite
// arrays from which InventoryCard picks by index, so reordering a list changes which picture a
// race, rarity, multiplier or ability gets. Children are created back to front, so moving a block
// also changes what it covers.
std::vector<Sprite> Named(std::initializer_list<char const*> names)
{
    std::vector<Sprite> sprites;
    for (char const* name : names)
        sprites.push_back(Sprite::Named(name));
    return sprites;
}

} // namespace

InventoryCard& InventoryCardTemplate::Build(Platform::Engine::Engine& engine, Platform::Engine::GameObject& object, Vector2 size)
{
    float const w = size.X;
    float const h = size.Y;
    // Taken from the width alone, so the margin is the same on all four sides: 15 for the default
    // 300 by 420.
    float const edge = w * 0.05f;
    auto& card = object.AddComponent<InventoryCard>();

    auto& fone = Stretched(engine, "Fone", object, Insets::All(edge));
    // The template shows the human background, index 1 of the list below, until a race with a
    // valid index replaces it.
    card.FoneImg = &fone.AddComponent<Image>(Sprite::Named("background_human"));
    card.Fones = Named({ "background_animal", "background_human", "background_undead", "background_myth" });

    // Both sides come from the width, which keeps the portrait's box square: 240 by 240 at the
    // default size, 16.8 above the centre.
    auto& icon = Anchored(engine, "Icon", object, Anchor::Center, { 0, h * 0.04f }, { w * 0.8f, w * 0.8f });
    auto& portrait = icon.AddComponent<Image>(Sprite::Named(TemplatePortrait));
    portrait.PreserveAspect = true;
    card.IconImg = &portrait;

    auto& frame = Stretched(engine, "Border", object);
    card.BorderImg = &frame.AddComponent<Image>(Sprite::Named("card_frame_1"), ImageType::Sliced);
    card.Borders = Named({ "card_frame_0", "card_frame_1", "card_frame_2" });

    // From the top left corner a positive x and a negative y lead inwards: at the default size the
    // box sits at (21, -21) and measures 126 by 42.
    auto& level = Anchored(engine, "Level", object, Anchor::TopLeft, { edge * 1.4f, -edge * 1.4f }, { w * 0.42f, h * 0.1f });
    Panel(level, PanelStyle::Dark);
    card.LevelTxt = &Label(engine, level, "Lvl 1", { .Size = TypeScale::Small, .Wrap = false }, Insets::All(4));

    auto& skill = Anchored(engine, "Skill", object, Anchor::TopRight, { -edge, -edge }, { w * 0.3f, w * 0.3f });
    // This is index 3 of the list below, and it stays visible for a hero whose ability is empty or
    // has no index.
    auto& emblem = skill.AddComponent<Image>(Sprite::Named("ability_shield"));
    emblem.PreserveAspect = true;
    card.SkillImg = &emblem;
    card.Skills = Named(
        { "ability_ancestors_protection", "ability_shoulder_to_shoulder", "ability_witch_doctor", "ability_shield", "ability_bloodsucker",
            "ability_vengeance", "ability_curse", "ability_dodge", "ability_headache", "ability_unity", "ability_substitution" });

    auto& ribbon = Anchored(engine, "Ribbon", object, Anchor::Bottom, { 0, edge * 0.6f }, { w, h * 0.19f });
    card.RibbonImg = &ribbon.AddComponent<Image>(Sprite::Named("ribbon_0"), ImageType::Sliced);
    card.Ribbones = Named({ "ribbon_0", "ribbon_1", "ribbon_2", "ribbon_3", "ribbon_4", "ribbon_5" });
    card.NameTxt = &Label(engine, ribbon, "", { .Size = TypeScale::Small, .Wrap = false }, { w * 0.16f, w * 0.16f, h * 0.03f, h * 0.05f });

    auto& totalXp = Anchored(engine, "TotalXP", object, Anchor::Bottom, { 0, h * 0.22f }, { w * 0.7f, h * 0.1f });
    Panel(totalXp, PanelStyle::Dark);
    card.TotalXPTxt = &Label(engine, totalXp, "", { .Size = TypeScale::Small, .Ink = Palette::Gold, .Wrap = false }, Insets::All(4));
    card.TotalXP = &totalXp;
    // Hidden together with its label until ShowTotalXP; PseudoConstructor fills the text either
    // way.
    totalXp.SetActive(false);

    auto& power = Anchored(engine, "Power", object, Anchor::Center, { 0, h * 0.04f }, { w * 0.8f, h * 0.22f });
    // AddDamage and CleanText switch this label's own object, and AddDamage reads its active state
    // to tell a running sum from a new one.
    card.PowerTxt = &Label(engine, power, "", { .Size = TypeScale::Title, .Bold = true, .Wrap = false });
    card.DamageColor = Palette::Damage;
    card.HealColor = Palette::Heal;
    // The number shows and hides its own text (the box stays).
    card.PowerTxt->GetGameObject().SetActive(false);

    // Created last, so the badge lies over the portrait and the battle number.
    auto& badge = Anchored(engine, "Notification", object, Anchor::Center, { 0, -h * 0.1f }, { w * 0.96f, h * 0.14f });
    badge.AddComponent<Image>(Sprite::Named("badge"), ImageType::Sliced);
    card.NotificationTxt
        = &Label(engine, badge, "", { .Size = TypeScale::Small, .Ink = Palette::Light, .Wrap = false }, { w * 0.06f, w * 0.06f, 4, 4 });
    card.Notification = &badge;
    badge.SetActive(false);
    return card;
}

} // namespace UI
