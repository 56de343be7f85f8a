// Tessel's option table: release 4's 32 rows, with a smaller emergency
// reserve and a faster pace for the time manager.
#include "protocol/options.h"
#include "protocol/r4/option_rows.h"

void register_options(OptionTable& table) {
    register_release4_options(table, {.emergency_base_time = 60, .emergency_move_time = 30, .slow_mover = 70});
}
