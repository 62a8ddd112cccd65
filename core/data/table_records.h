// All records of the data tables, the generated talent and award records, and the id holders of items
// and chests, for code that works with several of them. Each record has its own light header
// (unit_args.h, item_data.h, ...): a file that needs one record includes that header.
//   const auto& unit = GameData::AllUnit().at("knight");   // std::shared_ptr<UnitArgs>
#pragma once

#include "core/data/audio_data.h"
#include "core/data/award_info.h"
#include "core/data/buff_args_stats.h"
#include "core/data/buff_data.h"
#include "core/data/bullet_data.h"
#include "core/data/card_data.h"
#include "core/data/chest_data.h"
#include "core/data/data_table.h"
#include "core/data/fallback_text.h"
#include "core/data/game_enums.h"
#include "core/data/iap_data.h"
#include "core/data/item_data.h"
#include "core/data/reward_separators.h"
#include "core/data/shop_data.h"
#include "core/data/talent_data.h"
#include "core/data/unit_args.h"
#include "core/data/vfx_data.h"
