// Bot nicknames by language and the name labels above the snakes.

#include <algorithm>
#include <set>
#include <string>

#include "arena/nickname_controller.h"
#include "arena/nickname_generator.h"
#include "data/save_system.h"
#include "engine/core/game_object.h"
#include "tests/arena/arena_fixture.h"

namespace {

using arena::NicknameController;
using arena::NicknameGenerator;
using engine::Vector3;

// The zero-width non-joiner is invisible in an editor, so it is written as an escape. It belongs
// to the spelling of a Persian name and has to survive the splitting of the list.
const std::string kZwnj = "\u200c";

class NicknameTest : public test::ArenaTest {
 protected:
  NicknameTest() {
    // The save object must outlive scene changes, because a test may set the profile before it
    // loads the arena.
    engine::DontDestroyOnLoad(data::SaveSystem::Instance().gameObject());
    label_ = {"Label", [](engine::GameObject& o) {
                o.AddComponent<NicknameController>().nameUI = &o.AddComponent<engine::Text>();
              }};
  }
  NicknameGenerator& MakeGenerator() {
    auto& names = engine::CreateGameObject("NicknameGenerator").AddComponent<NicknameGenerator>();
    // The generator keeps a pointer to the fixture's template, so a test that wants another label
    // shape assigns label_ before it calls this.
    names.stickyNamePrefab = &label_;
    names.nicknameParent = &engine::CreateGameObject("Nicknames");
    names.nicknameList = "Kraken,Hydra,Cobra,Reaper";
    names.persianNicknameList = "ماربان,شاه" + kZwnj + "مار";
    return names;
  }
  void SetLanguage(data::Language language) {
    data::SaveSystem::Instance().gameData().GetGameDatabase().currentLanguage = language;
  }
  engine::ObjectTemplate label_;
};

TEST_F(NicknameTest, BotsDrawFromTheListsOfTheSavedLanguage) {
  struct Case {
    data::Language language;
    std::set<std::string> names;
  };
  // Farsi adds its own two names to the four English ones instead of replacing them, which makes
  // six.
  const Case cases[] = {
      {data::Language::English, {"Kraken", "Hydra", "Cobra", "Reaper"}},
      {data::Language::Farsi, {"Kraken", "Hydra", "Cobra", "Reaper", "ماربان", "شاه" + kZwnj + "مار"}},
  };
  LoadArena({.withPlayer = false});
  NicknameGenerator& names = MakeGenerator();
  for (const Case& c : cases) {
    SCOPED_TRACE(data::EnumName(c.language));
    SetLanguage(c.language);
    std::vector<std::string> table = names.NicknameTable();
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()), c.names);
    // The set above would hide a name listed twice; comparing the sizes shows it.
    EXPECT_EQ(table.size(), c.names.size());
    std::set<std::string> drawn;
    // If all six names are equally likely, the chance that 300 draws miss a given one is
    // (5/6)^300, about 10^−24, so chance does not make this loop fail.
    for (int i = 0; i < 300; ++i) drawn.insert(names.GenerateNickname());
    EXPECT_EQ(drawn, c.names);  // every entry can come up, nothing else does
  }
}

TEST_F(NicknameTest, EachSnakeGetsALabelThatFollowsAboveItsHeadUntilItDies) {
  LoadArena();
  MakeGenerator();
  auto& bot = MakeBot(Vector3(30, 30, 0), 6);  // its object is named "Bot"
  engine::GameObject* label = engine::FindObject("Bot_Nickname");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->transform().parent()->gameObject().name(), "Nicknames");
  EXPECT_FALSE(bot.nickname.empty());
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), bot.nickname);

  // Turning and moving: the label stays 2 units above on y and never turns.
  bot.isCrazy = false;
  bot.botTargetPoint = Vector3(40, 10, 0);
  for (int i = 0; i < 30; ++i) {
    Step();
    // The comparison is exact, so the label has to be placed after the head has moved in the same
    // frame; a label one frame behind would fail here.
    EXPECT_EQ(label->transform().position(), bot.transform().position() + Vector3(0, 2, 0));
    EXPECT_EQ(label->transform().eulerAngles().z, 0.0f);
  }

  // The reference turns false once its object is destroyed, whereas the plain pointer would then
  // dangle. The label outlives the head by one frame, as the two checks below show.
  engine::ObjectRef labelRef = label;
  bot.Die();
  Step();  // the head goes at the end of this frame
  EXPECT_TRUE(labelRef);
  Step();
  EXPECT_FALSE(labelRef);
}

TEST_F(NicknameTest, APlayerWithoutAProfileNameGetsAnEmptyLabel) {
  data::SaveSystem::Instance().gameData().GetProfile().playerName = data::Text();
  LoadArena({.withPlayer = false});
  MakeGenerator();
  engine::GameObject& head = engine::CreateGameObject("Player");
  head.SetTag("PlayerHead");
  head.AddComponent<arena::PlayerController>();
  Step();
  engine::GameObject* label = engine::FindObject("Player_Nickname");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<NicknameController>()->nameToDisplay, "");
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "");
}

TEST_F(NicknameTest, ALabelOutOfViewSwitchesItsTextOff) {
  // The text sits on a child object here. Switching that child off leaves the label's controller
  // active, so it can switch the text on again when the bot comes back into view.
  label_ = {"Label", [](engine::GameObject& o) {
              o.AddComponent<NicknameController>().nameUI =
                  &engine::CreateGameObject("Name", &o.transform()).AddComponent<engine::Text>();
            }};
  LoadArena({.withPlayer = false});
  MakeGenerator();
  auto& near = MakeBot(Vector3(3, 3, 0), 5);
  auto& far = MakeBot(Vector3(70, -70, 0), 5);
  Step();
  auto text = [](arena::BotController& bot) -> engine::Text* {
    // Labels are matched by the snake they follow, since both bots carry the same object name.
    for (NicknameController* c : engine::FindObjectsOfType<NicknameController>())
      if (c->targetToFollow.get() == &bot.gameObject()) return c->nameUI.get();
    return nullptr;
  };
  ASSERT_NE(text(near), nullptr);
  EXPECT_TRUE(text(near)->gameObject().activeSelf());
  EXPECT_FALSE(text(far)->gameObject().activeSelf());
  far.transform().SetPosition(Vector3(-4, 2, 0));
  Step();
  EXPECT_TRUE(text(far)->gameObject().activeSelf());
}

}  // namespace
