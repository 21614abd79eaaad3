#pragma once

// While one lives, the process writes no core dump and no other process of the user may read
// its memory: it holds a password.

namespace tellura {

class NoCoreDump {
public:
    NoCoreDump();
    ~NoCoreDump();
    NoCoreDump(const NoCoreDump&) = delete;
    NoCoreDump& operator=(const NoCoreDump&) = delete;
};

} // namespace tellura
