#include "search/search_handover.h"

#include <mutex>
#include <utility>

#include "search/stop_flags.h"

namespace {

// Pairs the command loop's "ponderhit" (its test of halt_on_ponderhit and
// its clearing of the ponder limit) with the search's test of the ponder
// limit and its setting of halt_on_ponderhit, so that neither can slip
// between the other's test and write.
Lock PonderLock;

}  // namespace

void wait_until_idle(ThreadCore* main_thread, const std::atomic<bool>& thinking, AutoResetEvent& pool_event) {
    main_thread->lock.lock();
    while (thinking.load()) {
        main_thread->lock.unlock();
        pool_event.wait();
        main_thread->lock.lock();
    }
    main_thread->lock.unlock();
}

void halt_and_wake(ThreadCore* main_thread) {
    set_flag(stop_flags.halt, true);
    if (main_thread) wake_thread(main_thread);
}

void ponderhit_handover(ThreadCore* main_thread, std::atomic<int32_t>& ponder_limit) {
    std::lock_guard<Lock> guard(PonderLock);
    if (flag_is_set(stop_flags.halt_on_ponderhit))
        halt_and_wake(main_thread);
    else
        ponder_limit.store(0, std::memory_order_relaxed);
}

bool hold_while_pondering(const std::atomic<int32_t>& ponder_limit, bool infinite, bool or_infinite,
                          bool halt_otherwise) {
    std::lock_guard<Lock> guard(PonderLock);
    if (ponder_limit.load(std::memory_order_relaxed) || (or_infinite && infinite)) {
        set_flag(stop_flags.halt_on_ponderhit, true);
        return true;
    }
    if (halt_otherwise) set_flag(stop_flags.halt, true);
    return false;
}

void own_start_record(SetupStack& stack, Board& root, const Board& source) {
    if (stack.records.empty()) return;
    const StateRecord* original = &source.start_state;
    // A deque keeps its records in place when one is added at the front.
    stack.records.push_front(source.start_state);
    StateRecord* copy = &stack.records.front();
    for (auto record = stack.records.begin() + 1; record != stack.records.end(); ++record)
        if (record->previous == original) record->previous = copy;
    if (root.start_state.previous == original) root.start_state.previous = copy;
}

void take_setup_stack(SetupStackHolder& search_stack, SetupStackHolder& holder, Board& root, const Board& source) {
    if (!holder) return;
    search_stack = std::move(holder);
    own_start_record(*search_stack, root, source);
}
