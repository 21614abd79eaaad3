#pragma once

// What a running demonstration keeps between its runs, beside the script (demos/script.h).

#include <QStringList>

namespace tellura {

struct DemoState {
    int DemoStep = 0;    // the pending step code (the Tag of "Doorgaan")
    int InvoerTag = 0;   // 1: the answer field is read as a whole number
    bool ended = false;  // "[end]" was reached
    bool ranOut = false; // the script stopped without "[end]"
    // Lines the interpreter skipped because a field could not be read; never shown to the
    // pupil, kept for whoever tests a script.
    QStringList problems;
};

} // namespace tellura
