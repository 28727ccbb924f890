#include "api/pending_slot.h"

#include <algorithm>
#include <exception>

#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "api/operation_queue.h"
#include "api/saved_state.h"
#include "engine/core/log.h"
#include "engine/math/saturating.h"

namespace api {

CoinLine::CoinLine() : queue(std::make_shared<OperationQueue>()) {}

namespace PendingSlot {
namespace {

data::Text& Slot() { return SavedState::Holder().GetGameDatabase().increaseHash; }

// The slot's text as these functions last read or wrote it: any other text there was
// put in by someone else (a restored backup).
std::string& LastKnown() {
  static std::string text;
  return text;
}

bool Store(int32_t amount, int gameId) {
  try {
    Slot() = data::Text(CalculateHashCode::EncryptStringAES(WriteCoinForm(amount, gameId), CalculateHashCode::Key()));
    LastKnown() = Slot().str();
  } catch (const std::exception& e) {
    engine::Log::Error("IncreaseCoin: the pending increase cannot be encrypted (" + std::string(e.what()) + "); " +
                       std::to_string(amount) + " coins are not kept");
    return false;
  }
  SavedState::Save();
  return true;
}

}  // namespace

Content Read() {
  const data::Text& slot = Slot();
  LastKnown() = slot.str();
  if (slot.empty()) return {};
  try {
    std::string form = CalculateHashCode::DecryptStringAES(slot.str(), CalculateHashCode::Key());
    if (std::optional<int32_t> amount = ReadCoinForm(form)) return {Content::Kind::Amount, *amount, {}};
    return {Content::Kind::Unreadable, 0, "the decrypted text is not a coin form"};
  } catch (const std::exception& e) {
    return {Content::Kind::Unreadable, 0, e.what()};
  }
}

bool Add(int32_t amount, int gameId) {
  Content pending = Read();
  int32_t total = amount;
  if (pending.kind == Content::Kind::Amount && pending.amount > 0) total = engine::SaturatingAdd(pending.amount, amount);
  if (pending.kind == Content::Kind::Unreadable)
    engine::Log::Error("IncreaseCoin: the unreadable pending increase is replaced (" + pending.error + ")");
  return Store(total, gameId);
}

void Take(int32_t amount, int gameId) {
  if (Slot().str() != LastKnown()) return;
  Content pending = Read();
  if (pending.kind != Content::Kind::Amount || pending.amount <= 0) return;
  int64_t rest = int64_t{pending.amount} - amount;
  if (rest > 0) {
    Store(static_cast<int32_t>(rest), gameId);
    return;
  }
  Slot() = nullptr;
  LastKnown().clear();
  SavedState::Save();
}

void KeepIfEmpty(int32_t amount, int gameId) {
  if (Slot().empty()) Store(amount, gameId);
}

}  // namespace PendingSlot
}  // namespace api
