/*
 * Fills one dictionary with the texts of a language and answers lookups from it. The built-in
 * texts can go in first on their own; the full load adds them again, which changes nothing, and
 * then the rows of the language's table. Entries are only ever added, so a change of language has
 * to clear the dictionary before it loads.
 */
#include "ui/text/text_system.h"

#include "engine/base/log.h"
#include "foundation/game_config.h"
#include "foundation/simple_xml.h"
#include "player/player_mgr.h"
#include "ui/text/built_in_texts.h"
#include "ui/text/escapes.h"

namespace tamwick {
namespace {

// The ending of the table's file name, as in strings_CHS; a language without a code here uses its
// number.
std::string LanguageCode(ELangType language) {
    switch (language) {
        case ELangType::CHS: return "CHS";
        case ELangType::ZHT: return "ZHT";
        case ELangType::ENG: return "ENG";
        default: return std::to_string(static_cast<int>(language));
    }
}

}  // namespace

std::string GameTextCollector::GetData(std::string_view key) const {
    const auto text = mTextDict.find(key);
    return text == mTextDict.end() ? "" : DecodeEscapes(text->second);
}

std::string GameTextCollector::GetData(std::string_view key, std::span<const FormatArg> args) const {
    return DecodeEscapes(StringEx::FormatList(GetData(key), args));
}

std::string GameTextCollector::GetTextStringById(std::string_view key) {
    const Dictionary& texts = TextSystem::instance().pGameText().GetTextDict();
    const auto text = texts.find(key);
    return text == texts.end() ? "" : text->second;
}

void GameTextCollector::LoadTextInner(ELangType language) {
    for (const BuiltInText& text : BUILT_IN_TEXTS) mTextDict.emplace(text.key, text.In(language));
}

void GameTextCollector::LoadConfig_Merge(const SimpleXml& reader, ELangType language) {
    LoadTextInner(language);
    for (const TableRow& row : reader.Rows()) {
        std::string key = row.String("string_id");
        if (!key.empty()) mTextDict.emplace(std::move(key), row.String("string_value"));
    }
}

// Leaves mIsInitialzied as it is, so DoInit still reads the table afterwards.
void TextSystem::DoInitBuildIn() { mGameTextCollector.LoadTextInner(PlayerMgr::instance().pLanguage()); }

void TextSystem::DoInit() {
    if (!std::exchange(mIsInitialzied, true)) LoadAll(PlayerMgr::instance().pLanguage());
}

void TextSystem::DoReload(ELangType language) {
    // Without this the old language's texts would stay, since loading never replaces a key.
    ClearAll();
    LoadAll(language);
}

void TextSystem::DoTerminate() {
    ClearAll();
    // Lets a later DoInit load the table again.
    mIsInitialzied = false;
}

void TextSystem::LoadAll(ELangType language) {
    if (language != PlayerMgr::instance().pLanguage()) PlayerMgr::instance().pLanguage(language);
    SimpleXml reader;
    // A failure is logged and the merge still runs, so the built-in texts are there in any case.
    if (!reader.Parse("TextAssets/Language/strings_" + LanguageCode(language), GameConfig::NeedLoadConfig)) {
        Log::Error("[TextSystem] Load GameText fail");
    }
    mGameTextCollector.LoadConfig_Merge(reader, language);
}

}  // namespace tamwick
