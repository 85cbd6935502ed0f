// Catalogue: names and abilities. Each race has a name of every rarity band, so every rarity
// can be created at the altar and appears in the demo collection.
#include "realm/rules/Catalogue.h"

namespace Realm::Rules {

// Holds the fixed hero names and abilities as two tables, each built on the first call and then
// shared by reference for the rest of the program. The tables are joined by text alone: a hero
// row's ability word must equal the name of a row in Abilities, and the same word is the key
// AbilityCooldown searches for in BattleRules.cpp. The compiler checks none of these links, so a
// renamed ability has to change in all three places.
std::vector<HeroNameEntry> const& HeroNames()
{
    // Rows are grouped by race, five to a race. The first four are ordinary, unusual, rare and
    // epic; the fifth is legendary for human and animal, mythical for undead and magical
    // creatures. A draw among legendary names therefore has two candidates, king and great-wolf,
    // while one among rare names has four. Race and rarity words must be spelled as in Races and
    // Rarities in GameRules.h.
    static std::vector<HeroNameEntry> const names {
        { "militiaman", "human", "ordinary", "shield", { "Militiaman", "Ополченец", "民兵", "民兵" } },
        { "archer", "human", "unusual", "dodge", { "Archer", "Лучник", "弓箭手", "弓箭手" } },
        { "paladin", "human", "rare", "ancestors protection", { "Paladin", "Паладин", "圣骑士", "聖騎士" } },
        { "inquisitor", "human", "epic", "vengeance", { "Inquisitor", "Инквизитор", "审判官", "審判官" } },
        { "king", "human", "legendary", "shoulder to shoulder", { "King", "Король", "国王", "國王" } },
        { "skeleton", "undead", "ordinary", "substitution", { "Skeleton", "Скелет", "骷髅", "骷髏" } },
        { "ghoul", "undead", "unusual", "bloodsucker", { "Ghoul", "Гуль", "食尸鬼", "食屍鬼" } },
        { "banshee", "undead", "rare", "headache", { "Banshee", "Банши", "女妖", "女妖" } },
        { "lich", "undead", "epic", "curse", { "Lich", "Лич", "巫妖", "巫妖" } },
        { "bone-dragon", "undead", "mythical", "vengeance", { "Bone Dragon", "Костяной дракон", "骨龙", "骨龍" } },
        { "drake", "magical creatures", "ordinary", "witch doctor", { "Drake", "Дрейк", "幼龙", "幼龍" } },
        { "jinn", "magical creatures", "unusual", "shield", { "Jinn", "Джинн", "灯神", "燈神" } },
        { "nightmare", "magical creatures", "rare", "unity", { "Nightmare", "Кошмар", "梦魇", "夢魘" } },
        { "griffin", "magical creatures", "epic", "dodge", { "Griffin", "Грифон", "狮鹫", "獅鷲" } },
        { "fire-dragon", "magical creatures", "mythical", "ancestors protection", { "Fire Dragon", "Огненный дракон", "火龙", "火龍" } },
        { "wolf", "animal", "ordinary", "unity", { "Wolf", "Волк", "狼", "狼" } },
        { "boar", "animal", "unusual", "shoulder to shoulder", { "Boar", "Кабан", "野猪", "野豬" } },
        { "bear", "animal", "rare", "bloodsucker", { "Bear", "Медведь", "熊", "熊" } },
        { "crocodile", "animal", "epic", "headache", { "Crocodile", "Крокодил", "鳄鱼", "鱷魚" } },
        { "great-wolf", "animal", "legendary", "witch doctor", { "Great Wolf", "Лютый волк", "巨狼", "巨狼" } },
    };
    return names;
}

// The names are plain C strings, so compare them through std::string_view or std::string; ==
// between two of the pointers compares addresses, not text.
std::vector<AbilityEntry> const& Abilities()
{
    // The key and the English title can differ in more than case: the key "ancestors protection"
    // has no apostrophe, its title does. Look up by key, never by title. Each text lists English,
    // Russian, Simplified Chinese and Traditional Chinese in that order, so a swapped pair still
    // compiles but shows the wrong language.
    static std::vector<AbilityEntry> const abilities {
        { "dodge", { "Dodge", "Уклонение", "闪避", "閃避" },
            { "Sometimes avoids an enemy attack.", "Иногда уклоняется от атаки врага.", "有时躲开敌人的攻击。", "有時躲開敵人的攻擊。" } },
        { "shield", { "Shield", "Щит", "护盾", "護盾" },
            { "Takes less damage from every attack.", "Получает меньше урона от каждой атаки.", "每次受到的伤害减少。",
                "每次受到的傷害減少。" } },
        { "substitution", { "Substitution", "Подмена", "替身", "替身" },
            { "Takes a hit meant for a weaker ally.", "Принимает удар, предназначенный слабому союзнику.", "替较弱的盟友承受攻击。",
                "替較弱的盟友承受攻擊。" } },
        { "vengeance", { "Vengeance", "Месть", "复仇", "復仇" },
            { "Strikes back at whoever hurt it.", "Отвечает ударом обидчику.", "反击伤害它的敌人。", "反擊傷害它的敵人。" } },
        { "curse", { "Curse", "Проклятие", "诅咒", "詛咒" },
            { "Weakens the attack of its target.", "Ослабляет атаку цели.", "削弱目标的攻击。", "削弱目標的攻擊。" } },
        { "ancestors protection", { "Ancestors' protection", "Защита предков", "祖先庇护", "祖先庇護" },
            { "Survives a deadly blow once per battle.", "Раз за бой переживает смертельный удар.", "每场战斗可抵挡一次致命一击。",
                "每場戰鬥可抵擋一次致命一擊。" } },
        { "unity", { "Unity", "Единство", "团结", "團結" },
            { "Grows stronger with allies of its race.", "Сильнее рядом с союзниками своей расы.", "与同族盟友并肩时更强。",
                "與同族盟友並肩時更強。" } },
        { "bloodsucker", { "Bloodsucker", "Кровопийца", "吸血", "吸血" },
            { "Heals itself by part of the damage it deals.", "Лечится частью нанесённого урона.", "以造成伤害的一部分治疗自己。",
                "以造成傷害的一部分治療自己。" } },
        { "headache", { "Headache", "Головная боль", "头痛", "頭痛" },
            { "Stuns its target for a turn.", "Оглушает цель на ход.", "使目标眩晕一回合。", "使目標眩暈一回合。" } },
        { "shoulder to shoulder", { "Shoulder to shoulder", "Плечом к плечу", "并肩作战", "並肩作戰" },
            { "Shares its health with its neighbours.", "Делится здоровьем с соседями.", "与相邻盟友分享生命。", "與相鄰盟友分享生命。" } },
        { "witch doctor", { "Witch doctor", "Знахарь", "巫医", "巫醫" },
            { "Heals the weakest ally each turn.", "Каждый ход лечит самого слабого союзника.", "每回合治疗最弱的盟友。",
                "每回合治療最弱的盟友。" } },
    };
    return abilities;
}

} // namespace Realm::Rules
