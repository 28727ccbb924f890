#pragma once
// States that exercise every part of the save file: tasks sharing a description,
// several mode records, purchases, a Persian nickname, a pending coin increase.

#include "data/player_records.h"

namespace test {

data::DataKeeper RichState();
// 100 tasks, a record for every mode, 100 purchases: the benchmark's large state.
data::DataKeeper LargeState();

}  // namespace test
