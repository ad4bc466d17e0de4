/*
 * Polls the loader, the logo object and the request count each frame, and either moves on to the
 * next scene or puts up the error screen. Awake and Start run first: they set the platform and
 * display options and fill the shared SpriteZip before any later scene draws from it. The two
 * outcomes exclude each other, because the scene change switches this object off and the error
 * screen sets errorShown, which makes Update return at once.
 */
#include "login/IntroManager.h"

#include "common/BaseSave.h"
#include "common/GameStatic.h"
#include "common/GlobalData.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/render/Screen.h"
#include "network/NetWorkManager.h"
#include "ui/SceneSystem.h"

namespace {

// The error screen's title by language: it cannot come from the word tables, which may be what failed.
constexpr std::array<std::string_view, GlobalData::LanguageCount> ErrorTitles{
    "게임 데이터를 불러오지 못했습니다.\n게임을 다시 설치해 주세요.",
    "ゲームデータを読み込めませんでした。\nゲームを再インストールしてください。",
    "The game data could not be loaded.\nPlease reinstall the game.",
    "无法加载游戏数据。\n请重新安装游戏。",
    "無法載入遊戲資料。\n請重新安裝遊戲。",
    "Data permainan tidak dapat dimuat.\nSilakan pasang ulang permainan."};

constexpr const char* ClosingNotice = "앱 서비스가 종료되었습니다. 이용해주셔서 감사합니다.";

} // namespace

// FillSpriteZip pairs a table with its list by position alone, so these rows must keep the order
// of SpritesIndex and of `sprites`. A row too few would still compile and leave a last entry with
// an empty name and a null member pointer.
const std::array<IntroManager::SpriteSlot, IntroManager::SpriteTableCount> IntroManager::SpriteSlots{{
    {"HeroIllust", &SpriteZip::unitHeroIllust},
    {"HeroIcon", &SpriteZip::unitHeroIcons},
    {"NormalIllust", &SpriteZip::unitNormalIllust},
    {"NormalIcon", &SpriteZip::unitNormalIcons},
    {"Equipment", &SpriteZip::equipments},
    {"Money", &SpriteZip::moneys},
    {"Scroll", &SpriteZip::scrolls},
    {"Tiket", &SpriteZip::tikets},
    {"Piece", &SpriteZip::pieces},
    {"TierBg", &SpriteZip::tierBg},
    {"RandImage", &SpriteZip::randImage},
    {"HeroCardIlluset", &SpriteZip::heroCardIlluset},
    {"NormalCardIlluset", &SpriteZip::normalCardIlluset},
    {"HeroEmotion", &SpriteZip::unitHeroEmotion},
    {"HeroEvent", &SpriteZip::heroEventIllust},
    {"ETCImage", &SpriteZip::etcImgaes},
    {"BossIcon", &SpriteZip::bossIcons},
    {"EnemyIcon", &SpriteZip::enemyIcons},
}};

void IntroManager::Awake() {
    // Any runtime other than IPhonePlayer is recorded as "Android".
    GlobalData::Instance().platform =
        engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "iOS" : "Android";
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(1);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void IntroManager::Start() {
    GameStatic::isQuality = true;
    FillSpriteZip(sprites);
    if (BaseSave::CommonFileExist(GlobalData::LanguageSaveKey)) {
        const int language = BaseSave::CommonLoadBinary<int>(GlobalData::LanguageSaveKey);
        // The number comes from a file, so it is checked against 0 to LanguageCount - 1 before the
        // cast. Without a saved file the current language stays, and nothing is logged.
        if (language >= 0 && language < GlobalData::LanguageCount) {
            GlobalData::Instance().languegeType = static_cast<GlobalData::LanguegeType>(language);
        } else {
            engine::Debug::LogError("Intro: the saved language " + std::to_string(language) +
                                    " is not a language; the language stays");
        }
    }
    engine::Application::SetRunInBackground(true);
}

std::vector<std::shared_ptr<SpriteTable>> IntroManager::LoadSpriteTables() {
    std::vector<std::shared_ptr<SpriteTable>> tables;
    // A slot whose table fails to load still pushes its null, which keeps the later tables at
    // their own index.
    for (const SpriteSlot& slot : SpriteSlots)
        tables.push_back(SpriteTable::Load("SpriteTables/" + std::string(slot.table)));
    return tables;
}

void IntroManager::FillSpriteZip(const std::vector<std::shared_ptr<SpriteTable>>& tables) {
    SpriteZip& zip = SpriteZip::Instance();
    // Walks the slots, not the tables, so a vector that is too short logs each slot it lacks: with
    // 17 tables only slot 17, "EnemyIcon", is reported. Tables beyond the last slot are ignored.
    for (std::size_t slot = 0; slot < SpriteSlots.size(); ++slot) {
        if (slot < tables.size() && tables[slot]) {
            zip.*SpriteSlots[slot].target = tables[slot]->sprties;
        } else {
            engine::Debug::LogError("Intro: the sprite table " + std::string(SpriteSlots[slot].table) +
                                    " is missing; its pictures stay empty");
        }
    }
}

void IntroManager::Update() {
    if (errorShown) return;
    // Tested before the logos and the completion flag, so a broken table shows the error screen
    // even while a logo is still up.
    if (xml && xml->hasError()) {
        ShowError();
        return;
    }
    if (logos && logos->activeInHierarchy()) return;
    // An unset loader counts as not complete, so the intro then waits here.
    if (!NetWorkManager::Instance().currentLoadCountIsZero() || !xml || !xml->isComplete) return;
    SceneSystem::Instance().ChangeScene(testsceneOn ? "TutorialScene" : "LoginScene");
    gameObject()->SetActive(false);
}

std::string_view IntroManager::ErrorTitle() {
    // The cast to an unsigned type turns a negative value into a huge one, so the single
    // comparison below catches both ends and falls back to English.
    const auto language = static_cast<std::size_t>(GlobalData::Instance().languegeType);
    return ErrorTitles[language < ErrorTitles.size() ? language
                                                     : static_cast<std::size_t>(GlobalData::LanguegeType::en)];
}

std::string IntroManager::ErrorSummary(const std::vector<std::string>& errors) {
    std::string summary;
    const int count = static_cast<int>(errors.size());
    for (int i = 0; i < count && i < ShownErrors; ++i) {
        if (!summary.empty()) summary += '\n';
        summary += errors[static_cast<std::size_t>(i)];
    }
    // With 10 errors the first 8 are listed and the last line reads "(+2)"; with exactly 8 there
    // is no such line.
    if (count > ShownErrors) summary += "\n(+" + std::to_string(count - ShownErrors) + ")";
    return summary;
}

void IntroManager::ShowError() {
    errorShown = true;
    if (errorTitle) errorTitle->text = std::string(ErrorTitle());
    if (errorText) {
        // The texts come from the table files: shown as they stand.
        errorText->richText = false;
        // `xml` needs no test here, because Update calls this only after finding it set and in
        // error.
        errorText->text = ErrorSummary(xml->Errors());
    }
    if (errorPanel) errorPanel->SetActive(true);
}

void IntroManager::AppCloseEventForDay() {
    if (engine::Clock::UtcNow() < engine::DateTime(2025, 7, 16, engine::DateTimeKind::Utc)) return;
    ShowBlockMessage(ClosingNotice);
    engine::Application::Quit();
}

void IntroManager::ShowBlockMessage(const std::string& msg) {
    engine::Debug::Log(msg);
}
