// Release 4's option table: the 32 rows with its own clock defaults.
#include "protocol/options.h"
#include "protocol/r4/option_rows.h"

void register_options(OptionTable& table) {
    register_release4_options(table, {.emergency_base_time = 200, .emergency_move_time = 70, .slow_mover = 100});
}
