#include "record/teacherpassword.h"

#include "files/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tellura {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A key with more asks the program to work for minutes before "Uitslagen..." opens.
constexpr int kMostIterations = 10000000;

struct ParsedKey {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

std::optional<ParsedKey> parseKey(const QString& key) {
    const QStringList parts = key.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    ParsedKey k;
    bool ok = false;
    k.iterations = parts[1].toInt(&ok);
    if (!ok || k.iterations < 1 || k.iterations > kMostIterations) return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.size() < 8 || hash.decoded.size() != kHashBytes)
        return std::nullopt;
    k.salt = salt.decoded;
    k.hash = hash.decoded;
    return k;
}

// Every byte looked at, whatever the first difference: the time says nothing of the hash.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString keyLine(const QString& key) {
    return QStringLiteral("wachtwoord=\"%1\"").arg(key);
}

bool isKeyLine(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1String("wachtwoord"))) return false;
    return t.mid(10).trimmed().startsWith(QLatin1Char('='));
}

// The settings text with the key in its [Docent] section, every other line as it was.
QString withTeacherKey(const QString& text, const QString& key) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            if (section >= 0) break;
            if (t == QLatin1String("[Docent]")) section = i;
        } else if (section >= 0 && isKeyLine(lines[i])) {
            lines[i] = keyLine(key);
            return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
    }
    if (section >= 0) {
        lines.insert(section + 1, keyLine(key));
    } else {
        if (!lines.isEmpty()) lines << QString();
        lines << QStringLiteral("[Docent]") << keyLine(key);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString passwordFault(const std::optional<QString>& first) {
    if (!first || first->isEmpty())
        return QStringLiteral("Er is geen wachtwoord gegeven; er is niets veranderd.");
    if (first->size() < kMinTeacherPassword)
        return QStringLiteral("Een wachtwoord voor de docent heeft minstens %1 tekens; er is "
                              "niets veranderd.")
            .arg(kMinTeacherPassword);
    return QString();
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        const std::array<char, 4> index{char(block >> 24), char(block >> 16), char(block >> 8),
                                        char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index.data(), qsizetype(index.size()));
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(length);
}

QString makeTeacherKey(const QString& password, int iterations) {
    std::array<quint32, kSaltBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashBytes);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool readableTeacherKey(const QString& key) {
    return parseKey(key).has_value();
}

bool teacherKeyAccepts(const QString& key, const QString& password) {
    const std::optional<ParsedKey> k = parseKey(key);
    if (!k) return false;
    return sameBytes(pbkdf2Sha256(password.toUtf8(), k->salt, k->iterations, kHashBytes), k->hash);
}

bool TeacherGate::ready() const {
    return std::any_of(ways_.begin(), ways_.end(), [](const Way& w) { return w.ready(); });
}

bool TeacherGate::accepts(const TeacherLogin& login) const {
    return std::any_of(ways_.begin(), ways_.end(),
                       [&](const Way& w) { return w.ready() && w.accepts(login); });
}

TeacherGate passwordGate(std::function<QString()> storedKey) {
    TeacherGate gate;
    gate.add({[storedKey] { return readableTeacherKey(storedKey()); },
              [storedKey](const TeacherLogin& login) {
                  return teacherKeyAccepts(storedKey(), login.password);
              }});
    return gate;
}

QString writeTeacherKey(const QString& path, const QString& key) {
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return QStringLiteral("de map %1 kan niet gemaakt worden").arg(target.absolutePath());
    const bool existed = target.exists();
    QString text;
    if (existed) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 kan niet gelezen worden").arg(path);
        text = QString::fromUtf8(old.readAll());
    }
    // Readable by all, as the program of every pupil reads it; written by its owner only.
    const QFile::Permissions permissions =
        existed ? QFile::permissions(path)
                : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // A link an administrator made stays one: the file it points to is written.
    const QString why = saveThroughTemporary(path, withTeacherKey(text, key).toUtf8());
    if (!why.isEmpty()) return QStringLiteral("%1 kan niet geschreven worden: %2").arg(path, why);
    QFile::setPermissions(path, permissions);
    return QString();
}

int teacherPasswordCommand(const QString& path, const AskSecret& ask, bool twice, QTextStream& out,
                           QTextStream& err) {
    const auto refuse = [&err](const QString& why, int code) {
        err << why << "\n";
        err.flush();
        return code;
    };
    const std::optional<QString> first = ask(QStringLiteral("Nieuw wachtwoord voor de docent: "));
    const QString fault = passwordFault(first);
    if (!fault.isEmpty()) return refuse(fault, 2);
    if (twice && ask(QStringLiteral("Typ het nog een keer: ")) != first)
        return refuse(QStringLiteral("De twee wachtwoorden zijn niet hetzelfde; er is niets "
                                     "veranderd."),
                      2);
    const QString why = writeTeacherKey(path, makeTeacherKey(*first));
    if (!why.isEmpty())
        return refuse(QStringLiteral("Het wachtwoord is niet ingesteld: %1. Het systeembestand "
                                     "schrijft alleen de beheerder: sudo tellura "
                                     "--docentwachtwoord.")
                          .arg(why),
                      1);
    out << QStringLiteral("Het wachtwoord voor de docent is ingesteld in %1; daar staat alleen "
                          "een sleutel van, niet het wachtwoord zelf.\n")
               .arg(path);
    out.flush();
    return 0;
}

namespace {

// The terminal as it was before the echo went off, for a signal that ends the program there.
termios savedTerminal{};
volatile sig_atomic_t terminalSaved = 0;
constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void restoreTerminalAndStop(int signal) {
    if (terminalSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal); // async-signal-safe
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

bool inputIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

std::optional<QString> readSecretLine(const QString& prompt) {
    const bool terminal = inputIsTerminal();
    termios before{};
    std::array<void (*)(int), 4> handlers{};
    if (terminal) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &before);
        // Ctrl-C or a closed terminal while the echo is off leaves the terminal as it was.
        savedTerminal = before;
        terminalSaved = 1;
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
            handlers[i] = std::signal(kEndingSignals[i], restoreTerminalAndStop);
        termios quiet = before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        terminalSaved = 0;
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
            std::signal(kEndingSignals[i], handlers[i]);
        std::fputs("\n", stderr); // the Enter that was not echoed
    }
    if (!got) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString text = QString::fromUtf8(line);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

} // namespace tellura
