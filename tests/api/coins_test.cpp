// Coin operations end to end, with the pending increase across faults.

#include <functional>

#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "engine/json/json_reading.h"
#include "engine/store/settings.h"
#include "tests/api/api_fixture.h"
#include "tools/dev-backend/core/coin_payload.h"

namespace {

using engine::LogLevel;
using test::Scripted;

// The toast of a failed spend, compared as a whole text.
constexpr const char* kToast = "ارتباط با سرور برقرار نشد!";

class CoinsTest : public test::ApiTest {
 protected:
  CoinsTest() { token_ = Register(); }
  // Answers -1 when the backend has no balance for the token; a real balance does not go below
  // zero, so the two cannot be confused.
  int64_t Balance() { return backend().service().CoinBalance(token_).value_or(-1); }
  // Holds for each further request to this path until Reachable clears it; spends use another path
  // and are not affected.
  void Unreachable() { backend().Script("/Profile/IncreaseCoin", Scripted::Close()); }
  void Reachable() { backend().ClearScripts(); }
  // The coin amount a recorded coin request carried, as the backend reads it.
  static int64_t PayloadAmount(const test::RecordedRequest& request) {
    std::string error;
    // Read with the backend's own reader instead of the client's decryption, so a layout the two
    // sides disagree on is noticed. The salt given here has to match the shipped setting.
    auto payload = devbackend::ReadCoinPayload(request.Header("payload").value_or(""),
                                               {api::CalculateHashCode::Key(), "SnakeSalt0"}, error);
    EXPECT_TRUE(payload) << error;
    return payload ? payload->coin : -1;
  }
  std::string token_;
};

// The balance goes 0, 120, 100, and stays at 100 when 101 is asked for. The refused spend raises
// the one toast and leaves the pending slot empty, since only increases are kept for later.
TEST_F(CoinsTest, IncreaseAndDecreaseReachTheBalance) {
  EXPECT_TRUE(Await(api().IncreaseCoin(120)));
  EXPECT_EQ(Balance(), 120);
  EXPECT_TRUE(Await(api().DecreaseCoin(20)));
  EXPECT_EQ(Balance(), 100);
  EXPECT_FALSE(Await(api().DecreaseCoin(101)));  // the backend refuses to go below zero
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(toasts(), (std::vector<std::string>{kToast}));
  EXPECT_TRUE(gameDatabase().increaseHash.empty());
  EXPECT_TRUE(log().Contains(LogLevel::Info, "IncreaseCoin"));

  auto seen = backend().RequestsTo("/Profile/IncreaseCoin");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_TRUE(seen[0].body.empty());
  // Other headers are skipped, so this fixes the order of these three among themselves and not
  // their place in the request.
  std::vector<std::string> order;
  for (const auto& [name, value] : seen[0].headers)
    if (name == "Content-Type" || name == "token" || name == "payload") order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"Content-Type", "token", "payload"}));
  EXPECT_EQ(seen[0].Header("token"), token_);
  // The form for 120 has 32 bytes and so needs an extra padding block, which makes 92 characters
  // where a two-digit amount makes 72.
  EXPECT_EQ(seen[0].Header("payload")->size(), 92u);
  EXPECT_EQ(PayloadAmount(seen[0]), 120);
}

// A second failure adds to the stored form instead of replacing it: 50 and then 7 leave 57
// pending.
TEST_F(CoinsTest, AFailedIncreaseIsKeptAndAddsUp) {
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(50)));
  EXPECT_EQ(gameDatabase().increaseHash.str().size(), 72u);
  EXPECT_EQ(PendingAmount(), 50);
  std::string first = gameDatabase().increaseHash.str();
  EXPECT_NE(first, *backend().RequestsTo("/Profile/IncreaseCoin")[0].Header("payload"));  // encrypted afresh
  EXPECT_FALSE(Await(api().IncreaseCoin(7)));
  EXPECT_EQ(PendingAmount(), 57);  // nothing of the first failure is lost
  // Saved at once.
  gameDatabase().increaseHash = nullptr;
  // The slot was emptied in memory alone, so the 57 has to come from the file.
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(PendingAmount(), 57);
  // A failed increase is silent, unlike a failed spend, because its coins are kept.
  EXPECT_TRUE(toasts().empty());
}

TEST_F(CoinsTest, AGainIsPendingOnFileBeforeItsRequestLeavesAndOnlyUntilItIsConfirmed) {
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(7)));
  backend().ClearScripts();
  backend().Script("/Profile/IncreaseCoin", Scripted::Delay(0.2), 1);
  engine::Task<bool> gain = api().IncreaseCoin(5);
  EXPECT_EQ(backend().RequestsTo("/Profile/IncreaseCoin").size(), 1u);  // not sent yet
  gameDatabase().increaseHash = nullptr;
  data::SaveSystem::Instance().Load();
  EXPECT_EQ(PendingAmount(), 12);
  RunUntilDone([&] { return gain.IsDone(); });
  EXPECT_TRUE(gain.GetResult());
  EXPECT_EQ(PendingAmount(), 7);  // exactly what the confirmed gain added came out
  EXPECT_EQ(Balance(), 5);
}

TEST_F(CoinsTest, AResendLeavesTheGainsQueuedBehindItToThemselves) {
  EXPECT_TRUE(Await(api().IncreaseCoin(10)));
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(20)));
  Reachable();
  backend().Script("/Profile/DecreaseCoin", Scripted::Delay(0.3), 1);
  backend().ClearRequests();
  engine::Task<bool> spend = api().DecreaseCoin(10);
  engine::Task<bool> resend = api().IncreaseRemindingCoin();
  engine::Task<bool> gain = api().IncreaseCoin(5);
  EXPECT_EQ(PendingAmount(), 25);
  RunUntilDone([&] { return spend.IsDone() && resend.IsDone() && gain.IsDone(); });
  EXPECT_TRUE(spend.GetResult() && resend.GetResult() && gain.GetResult());
  auto seen = backend().RequestsTo("/Profile/IncreaseCoin");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(PayloadAmount(seen[0]), 20);
  EXPECT_EQ(PayloadAmount(seen[1]), 5);
  EXPECT_EQ(Balance(), 25);
  EXPECT_EQ(PendingAmount(), std::nullopt);
}

TEST_F(CoinsTest, GainsWhileUnreachableArriveWithTheResend) {
  int local = 0;
  Unreachable();
  // The pending sum goes 10, 35, 35, 75: the zero in the middle must not wipe what was stored
  // before it.
  for (int gain : {10, 25, 0, 40}) {
    local += gain;
    EXPECT_FALSE(Await(api().IncreaseCoin(gain)));
  }
  EXPECT_FALSE(Await(api().IncreaseRemindingCoin()));  // still unreachable: the form stays
  EXPECT_EQ(PendingAmount(), local);
  Reachable();
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  // A successful resend sets the slot back to null, so the same coins cannot be sent twice.
  EXPECT_TRUE(gameDatabase().increaseHash.isNull());
  EXPECT_EQ(Balance(), local);
  EXPECT_TRUE(log().Contains(LogLevel::Info, std::to_string(local)));
  // Cleared on file as well.
  data::SaveSystem::Instance().Load();
  EXPECT_TRUE(gameDatabase().increaseHash.empty());
  // With nothing pending the call still succeeds, and the balance stays at 75.
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  EXPECT_EQ(Balance(), local);
}

// A failed increase of 0 writes a form too, so it has to add to the 30 already there and not put a
// 0 in their place.
TEST_F(CoinsTest, AFailedZeroReportLosesNothing) {
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(30)));
  EXPECT_FALSE(Await(api().IncreaseCoin(0)));  // the end-of-match report of a match without coins
  EXPECT_EQ(PendingAmount(), 30);
  Reachable();
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  EXPECT_EQ(Balance(), 30);
}

// With an empty slot, a failed increase of 0 stores a form with amount 0. The resend treats it as
// nothing to send: it succeeds without a request and leaves the very same text in the slot.
TEST_F(CoinsTest, AZeroFormIsNeverResentAndStays) {
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(0)));
  std::string slot = gameDatabase().increaseHash.str();
  EXPECT_EQ(PendingAmount(), 0);
  Reachable();
  // Drops the records of the registration and the failed increase, so a count of 0 speaks for the
  // resend alone.
  backend().ClearRequests();
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  EXPECT_EQ(backend().requestCount(), 0u);
  EXPECT_EQ(gameDatabase().increaseHash.str(), slot);
}

TEST_F(CoinsTest, NothingPendingMeansNoRequest) {
  backend().ClearRequests();
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  EXPECT_EQ(backend().requestCount(), 0u);
}

// A resend that fails must not go through the summing of a failed increase, or 15 would grow to 30
// on the first try.
TEST_F(CoinsTest, AFailedResendKeepsTheSameAmount) {
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(15)));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Await(api().IncreaseRemindingCoin()));
  EXPECT_EQ(PendingAmount(), 15);  // resent, not summed with itself
}

TEST_F(CoinsTest, WhatHappensWhileTheResendWaitsForItsReplyIsKept) {
  // A backup on the backend whose pending slot holds 7 coins.
  state().GetProfile().profileId = static_cast<int>(backend().store().FindByToken(10, token_)->id);
  gameDatabase().increaseHash = api::CalculateHashCode::EncryptStringAES(api::WriteCoinForm(7, 10), api::CalculateHashCode::Key());
  ASSERT_TRUE(Await(api().InsertExtraInfo()));
  gameDatabase().increaseHash = nullptr;

  struct Case {
    const char* name;
    std::function<engine::Task<bool>()> meanwhile;
    bool meanwhileSucceeds;
    int pendingAfter;  // what the slot holds once the resend is through
  };
  const Case cases[] = {
      // Queued behind the resend, it fails: only its own amount is pending then.
      {"an increase that fails", [this] { return api().IncreaseCoin(5); }, false, 5},
      // The restored slot is another form: the resend's success must not clear it.
      {"a backup restored", [this] { return api().GetExtraInfo(); }, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t before = Balance();
    Unreachable();
    EXPECT_FALSE(Await(api().IncreaseCoin(20)));
    backend().ClearScripts();
    backend().Script("/Profile/IncreaseCoin", Scripted::Delay(0.4), 1);
    backend().Script("/Profile/IncreaseCoin", Scripted::Close(), 1);
    size_t sent = backend().RequestsTo("/Profile/IncreaseCoin").size();
    engine::Task<bool> resend = api().IncreaseRemindingCoin();
    RunUntilDone([&] { return backend().RequestsTo("/Profile/IncreaseCoin").size() > sent; });
    engine::Task<bool> meanwhile = c.meanwhile();
    RunUntilDone([&] { return resend.IsDone() && meanwhile.IsDone(); });
    EXPECT_TRUE(resend.GetResult());
    EXPECT_EQ(meanwhile.GetResult(), c.meanwhileSucceeds);
    EXPECT_EQ(Balance(), before + 20);
    EXPECT_EQ(PendingAmount(), c.pendingAfter);
    Reachable();
    EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
    EXPECT_EQ(Balance(), before + 20 + c.pendingAfter);
    EXPECT_TRUE(gameDatabase().increaseHash.empty());
  }
}

// Here the resend fails too, so its 20 stay in the slot and the 5 are added to them.
TEST_F(CoinsTest, InterleavedFailedResendAndFailedIncreaseSum) {
  Unreachable();
  EXPECT_FALSE(Await(api().IncreaseCoin(20)));
  engine::Task<bool> resend = api().IncreaseRemindingCoin();
  engine::Task<bool> increase = api().IncreaseCoin(5);
  RunUntilDone([&] { return resend.IsDone() && increase.IsDone(); });
  EXPECT_FALSE(resend.GetResult());
  EXPECT_FALSE(increase.GetResult());
  EXPECT_EQ(PendingAmount(), 25);
}

// Three operations are started without waiting for one another, and the client has to send them
// one by one. The order matters for the result: spending 3 succeeds only after both 1 and 2 have
// been credited.
TEST_F(CoinsTest, OperationsRunOneAtATimeInOrder) {
  backend().Script("/Profile/IncreaseCoin", Scripted::Delay(0.3), 1);
  engine::Task<bool> first = api().IncreaseCoin(1);
  engine::Task<bool> second = api().IncreaseCoin(2);
  engine::Task<bool> spend = api().DecreaseCoin(3);
  // The registration, then the first: the others wait for its reply.
  RunUntilDone([&] { return backend().requestCount() == 2; });
  // Runs the engine for 0.15 s, well inside the 0.3 s delay, so a request that did not wait its
  // turn would be counted.
  test::RunUntil(engine(), [] { return false; }, 0.15);
  EXPECT_EQ(backend().requestCount(), 2u);
  RunUntilDone([&] { return first.IsDone() && second.IsDone() && spend.IsDone(); });
  EXPECT_TRUE(first.GetResult() && second.GetResult() && spend.GetResult());
  auto seen = backend().requests();
  // The registration and the three operations.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(PayloadAmount(seen[1]), 1);
  EXPECT_EQ(PayloadAmount(seen[2]), 2);
  EXPECT_EQ(seen[3].Path(), "/Profile/DecreaseCoin");
  EXPECT_EQ(Balance(), 0);
}

// An increase succeeds when its code merely contains "NoError", while a spend compares the whole
// code after dropping the spaces around it. The same padded answer therefore passes for one and
// fails for the other.
TEST_F(CoinsTest, CodesThatContainNoError) {
  backend().Script("/Profile/IncreaseCoin", Scripted::Reply(200, R"({"errorCode":" xxNoErrorxx "})"));
  backend().Script("/Profile/DecreaseCoin", Scripted::Reply(200, R"({"errorCode":" xxNoErrorxx "})"));
  EXPECT_TRUE(Await(api().IncreaseCoin(9)));
  EXPECT_TRUE(gameDatabase().increaseHash.empty());
  EXPECT_FALSE(Await(api().DecreaseCoin(9)));  // a spend needs exactly "NoError"
  // From the refused spend; the increase raised none.
  EXPECT_EQ(toasts().size(), 1u);
  backend().ClearScripts();
  backend().Script("/Profile/DecreaseCoin", Scripted::Reply(200, R"({"errorCode":"  NoError  "})"));
  EXPECT_TRUE(Await(api().DecreaseCoin(0)));
}

TEST_F(CoinsTest, AFailedSpendShowsTheToastAndStoresNothing) {
  backend().Script("/Profile/DecreaseCoin", Scripted::Close());
  EXPECT_FALSE(Await(api().DecreaseCoin(5)));
  EXPECT_EQ(toasts(), (std::vector<std::string>{kToast}));
  EXPECT_TRUE(gameDatabase().increaseHash.empty());
}

// A slot that cannot be read is logged and left as it is, and the resend reports success without
// sending anything, so whoever waits for it can go on.
TEST_F(CoinsTest, AnUnreadablePendingSlotIsKeptAndDoesNotBlock) {
  // In turn: not Base64, too short for the length prefix, and a good payload that has lost its
  // last 8 characters, which cuts the cipher text inside a block.
  const char* damaged[] = {"not base64 at all", "AAA=", "EAAAAKChoqOkpaanqKmqq6ytrq8FAh803DSnX4g6OS7Azo0kBwABZbcUIXk46N2R"};
  for (const char* text : damaged) {
    gameDatabase().increaseHash = text;
    // Cleared in each round, so an error from the previous text cannot pass for this one.
    log().Clear();
    backend().ClearRequests();
    EXPECT_TRUE(Await(api().IncreaseRemindingCoin())) << text;
    EXPECT_EQ(gameDatabase().increaseHash.str(), text);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "The pending coin increase cannot be read")) << text;
    EXPECT_EQ(backend().requestCount(), 0u);
  }
  // A pass phrase that changed makes a good form unreadable as well.
  std::string otherKey = api::CalculateHashCode::EncryptStringAES(api::WriteCoinForm(5, 10), "OtherPassPhr1");
  gameDatabase().increaseHash = otherKey;
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  EXPECT_EQ(gameDatabase().increaseHash.str(), otherKey);
  EXPECT_EQ(backend().requestCount(), 0u);
  // A decrypted text that is not a coin form.
  gameDatabase().increaseHash = api::CalculateHashCode::EncryptStringAES("[1,2,3]", api::CalculateHashCode::Key());
  // This text decrypts well but holds an array, so it is refused one step later, by the reader of
  // the form.
  EXPECT_TRUE(Await(api().IncreaseRemindingCoin()));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "not a coin form"));
}

// Without the salt no payload can be built, so the call fails before a request is made, and the
// log line names the amount.
TEST_F(CoinsTest, EncryptionFailureIsLoggedWithTheLostAmount) {
  engine::AppSettings().Set("coinSalt", nullptr);
  EXPECT_FALSE(Await(api().IncreaseCoin(33)));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "33 coins are not reported"));
  EXPECT_EQ(backend().RequestsTo("/Profile/IncreaseCoin").size(), 0u);
}

// The report is started in one scene and its reply comes 0.2 s later, after the next scene has
// been asked for. The operation must not depend on the scene that started it.
TEST_F(CoinsTest, TheEndOfMatchReportOutlivesItsScene) {
  engine().scenes().Register("Game", 0, [] {});
  engine().scenes().Register("Menu", 1, [] {});
  engine().Boot();
  backend().Script("/Profile/IncreaseCoin", Scripted::Delay(0.2), 1);
  // Nobody waits for this task, so the test watches the backend's balance instead.
  api().IncreaseCoin(12).Forget();
  engine().scenes().LoadScene("Menu");
  RunUntilDone([&] { return Balance() == 12; });
  // The scene change must not leave an error behind either.
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
