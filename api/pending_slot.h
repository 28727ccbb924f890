#pragma once
// The pending slot (GameDatabase.increaseHash) in coins. A gain is added before its
// request leaves and taken out again when the backend confirms it, so that quitting
// or being killed at any moment loses no coin; each change is saved at once.

#include <cstdint>
#include <memory>
#include <string>

namespace api {

class OperationQueue;

namespace PendingSlot {

struct Content {
  enum class Kind { Empty, Amount, Unreadable } kind = Kind::Empty;
  int32_t amount = 0;
  std::string error;  // why an unreadable slot cannot be read
};

Content Read();
// Adds `amount` to what is pending; a form of 0 or less, or one that cannot be read,
// is replaced. False (logged) when the form cannot be encrypted.
bool Add(int32_t amount, int gameId);
// Takes out `amount` that the backend has confirmed, clearing the slot when nothing
// is left. A slot replaced meanwhile other than through these functions (a restored
// backup), or one without a positive amount, is left alone.
void Take(int32_t amount, int gameId);
// Keeps the form of a failed report of no coins, when nothing else is pending.
void KeepIfEmpty(int32_t amount, int gameId);

}  // namespace PendingSlot

// What the coin operations of one backend client share: the line in which they take
// turns, and the coins of gains that are in the slot ahead of their reply (queued or
// in flight), which a resend of the slot must leave to them.
struct CoinLine {
  CoinLine();
  std::shared_ptr<OperationQueue> queue;
  int64_t coinsAhead = 0;
};

}  // namespace api
