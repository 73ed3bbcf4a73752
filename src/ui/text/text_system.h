#pragma once

#include <map>

#include "engine/core/singleton.h"
#include "foundation/game_text.h"
#include "foundation/ids.h"

namespace tamwick {

class SimpleXml;

// The texts of one language. Features read them through GameConfig::GetString.
class GameTextCollector final : public TextSource {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    // With its escapes decoded; empty when there is no such key.
    std::string GetData(std::string_view key) const override;
    // Escapes within the arguments are decoded too.
    std::string GetData(std::string_view key, std::span<const FormatArg> args) const override;
    // As stored, with its escapes.
    static std::string GetTextStringById(std::string_view key);

    const Dictionary& GetTextDict() const { return mTextDict; }
    void ClearData() { mTextDict.clear(); }
    // Neither replaces a text that is there already, so the built-in texts and then the first row of a key win.
    void LoadTextInner(ELangType language);
    void LoadConfig_Merge(const SimpleXml& reader, ELangType language);

private:
    Dictionary mTextDict;
};

// Loads the text table of the player's language.
class TextSystem : public Singleton<TextSystem> {
public:
    TextSystem() { GameConfig::SetTextSource(&mGameTextCollector); }

    GameTextCollector& pGameText() { return mGameTextCollector; }
    bool pIsInitialzied() const { return mIsInitialzied; }

    // The few texts that are needed before any table can be read.
    void DoInitBuildIn();
    // Reads the table, once.
    void DoInit();
    // Switches the player's language. A Localize follows when it is next enabled, or on Localize::RefreshAll.
    void DoReload(ELangType language);
    void DoTerminate();
    void ClearAll() { mGameTextCollector.ClearData(); }

private:
    void LoadAll(ELangType language);

    GameTextCollector mGameTextCollector;
    bool mIsInitialzied = false;
};

}  // namespace tamwick
