#pragma once

// Writes the record on a thread of its own, so that a click never waits on the disk. Every
// answer is committed as soon as it reaches the thread; killing the program loses at most what
// was still on its way.

#include "record/results.h"
#include "record/serversender.h"
#include "record/serversettings.h"

#include <QObject>
#include <QThread>
#include <functional>

namespace tellura {

class ServerSender;
class SqliteStore;

class RecordWriter : public QObject {
    Q_OBJECT
public:
    // Opens the record at `path` on the writer's thread.
    explicit RecordWriter(const QString& path, QObject* parent = nullptr);
    // With a school's server: the tries of a test on the server go through the record's
    // outbox to the server, on a thread of its own, after each try and at the start.
    RecordWriter(const QString& path, const ServerSettings& server, QObject* parent = nullptr);
    ~RecordWriter() override; // waits for what was handed in to be written

    void storeAnswer(const AnsweredQuestion& a);
    void storeSeries(const SeriesResult& s);
    // Runs `job` on the writer's thread with its store, after everything handed in before, and
    // waits for it: for the few reads that must see the latest writes.
    void withStore(const std::function<void(SqliteStore&)>& job);
    // Waits until everything handed in so far is written (and, with a server, sent or found
    // unsendable for now).
    void flush();
    // One attempt per name and code on this computer, for a test without a server.
    bool hasAttempt(const QString& name, const QString& code);

    // A test on the school's server. Nothing of it waits on the network: the attempt begins on
    // the sender's thread and `done` runs on `context`'s; each try is kept in the outbox first.
    bool hasServer() const { return sender_ != nullptr; }
    const ServerSettings& serverSettings() const { return server_; }
    void beginAttempt(const QString& code, const Pupil& given, QObject* context,
                      std::function<void(const AttemptStart&)> done);
    void setServerLogin(const QString& user, const QString& password);
    void handInTry(const GivenTry& t);
    void endAttempt(const QString& attempt);
    // Sends what waits, now: at "Einde" and at closing.
    void sendNow();
    // Logs in to the server ahead of a class test's START.
    void warmUpServer();

    // False once the record could not be opened or a write failed; nothing more is written.
    bool available() const;

signals:
    // Something the pupil is told once, in Dutch: the file was damaged and made anew, no
    // record can be kept, or the school's server cannot be reached.
    void notice(const QString& message);

private:
    void start(const QString& path);
    void post(std::function<void(SqliteStore&)> job);
    // On the writer's thread: a write failed, so the pupil is told once and nothing more is
    // written.
    void stopAfter(const SqliteStore& store);

    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    SqliteStore* store_ = nullptr;
    ServerSender* sender_ = nullptr; // made on this thread, used from the writer's thread
    ServerSettings server_;
    std::atomic<bool> available_{true};
    bool told_ = false; // touched on the writer's thread only
};

} // namespace tellura
