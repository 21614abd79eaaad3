#pragma once

// While one lives, the program cannot be dumped: no core file, and no other program of the
// same user may attach to it and read its memory. For the time a school's password is held in
// memory. They nest; the last one to go gives back what was there before the first.

namespace tellura {

class NoCoreDump {
public:
    NoCoreDump();
    ~NoCoreDump();
    NoCoreDump(const NoCoreDump&) = delete;
    NoCoreDump& operator=(const NoCoreDump&) = delete;
};

} // namespace tellura
