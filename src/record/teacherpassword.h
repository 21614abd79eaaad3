#pragma once

// The teacher's password on a computer without the school's server. The administrator sets it
// with `tellura --docentwachtwoord`, which keeps only its key in the system-wide settings
// (`[Docent] wachtwoord=`): PBKDF2-HMAC-SHA256 with a random salt and many iterations, as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". The password itself is never
// written, logged or shown.

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <functional>
#include <optional>
#include <vector>

namespace tellura {

// A few hundred milliseconds on a school's computer: nothing for the teacher, slow for someone
// who tries a list of passwords against a copied settings file.
inline constexpr int kTeacherKeyIterations = 600000;
inline constexpr int kMinTeacherPassword = 8;

// PBKDF2 (RFC 8018) with HMAC-SHA256.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length);

// A new key for the password, with a salt of its own.
QString makeTeacherKey(const QString& password, int iterations = kTeacherKeyIterations);
// Whether `key` is a key as makeTeacherKey writes it.
bool readableTeacherKey(const QString& key);
// Whether the password gives this key; compared in constant time. False for a key that
// cannot be read.
bool teacherKeyAccepts(const QString& key, const QString& password);

// What whoever sits at the computer gives to prove to be a teacher. A teacher's login on the
// school's server would add the account.
struct TeacherLogin {
    QString password;
};

// Who may open the teacher's windows on this computer. Each way in is tried in turn; today the
// one way is the password whose key the administrator set. A teacher's login on the school's
// server belongs beside it as a second way, and the windows need not change for it.
class TeacherGate {
public:
    struct Way {
        std::function<bool()> ready; // set up on this computer
        std::function<bool(const TeacherLogin&)> accepts;
    };
    void add(Way way) { ways_.push_back(std::move(way)); }
    bool ready() const;
    bool accepts(const TeacherLogin& login) const;

private:
    std::vector<Way> ways_;
};

// The gate of the password whose key `storedKey` reads, each time it is asked, so that a key
// set while the program runs counts at once.
TeacherGate passwordGate(std::function<QString()> storedKey);

// Writes the key into the settings file at `path` as `[Docent] wachtwoord=`, leaving the rest of
// the file (the server's settings, the administrator's comments) as it was. A new file and its
// folder are made readable by all. An empty text, or a Dutch reason when it was not written.
QString writeTeacherKey(const QString& path, const QString& key);

// `tellura --docentwachtwoord`: asks the password with `ask`, `twice` on a terminal, and writes
// its key to `path`. Returns 0, 1 when the file was not written, 2 when the answers make no
// password (none, too short, or not the same twice).
using AskSecret = std::function<std::optional<QString>(const QString& prompt)>;
int teacherPasswordCommand(const QString& path, const AskSecret& ask, bool twice, QTextStream& out,
                           QTextStream& err);

// Whether standard input is a terminal, where a password is typed twice and not echoed.
bool inputIsTerminal();
// One line from standard input: on a terminal after `prompt` on standard error and without
// echo, otherwise as it comes. Nothing at the end of the input.
std::optional<QString> readSecretLine(const QString& prompt);

} // namespace tellura
