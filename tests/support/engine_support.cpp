#include "support/engine_support.h"

#include "core/engine/vmx.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace enginetest {

const RecordType& RecT::type()
{
    static const RecordType t = RecordTypeBuilder<RecT>("RecT", "t")
                                    .field("nome", &RecT::nome)
                                    .field("data", &RecT::data)
                                    .field("tipo", &RecT::tipo)
                                    .field("importo", &RecT::importo)
                                    .field("n", &RecT::n)
                                    .field("l", &RecT::l)
                                    .field("note", &RecT::note)
                                    .field("valori", &RecT::valori)
                                    .build();
    return t;
}

const RecordType& RecN::type()
{
    static const RecordType t =
        RecordTypeBuilder<RecN>("RecN", "n").field("testo", &RecN::testo).numericKeyOrder().build();
    return t;
}

const RecordType& RecOther::type()
{
    static const RecordType t = RecordTypeBuilder<RecOther>("RecOther", "o").field("a", &RecOther::a).build();
    return t;
}

bool onServer() { return !qEnvironmentVariableIsEmpty("LUMERA_TEST_SERVER"); }

QByteArray testServerConninfo()
{
    QFile conn(qEnvironmentVariable("LUMERA_TEST_SERVER"));
    QByteArray conninfo;
    if (conn.open(QIODevice::ReadOnly))
        conninfo = conn.readAll().trimmed();
    if (conninfo.isEmpty())
        ADD_FAILURE() << "no test server: " << conn.fileName().toStdString()
                      << " is missing (scripts/pg-test-cluster.sh starts one)";
    return conninfo;
}

bool pointAtTestServer(const QString& folder)
{
    const QByteArray conninfo = testServerConninfo();
    if (conninfo.isEmpty())
        return false;
    static int serial = 0;
    QFile server(folder + QStringLiteral("server"));
    if (!server.open(QIODevice::WriteOnly) ||
        server.write(conninfo + "\nt" + QByteArray::number(::getpid()) + "_" + QByteArray::number(++serial) + "_" +
                     QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\n") < 0) {
        ADD_FAILURE() << "cannot write " << server.fileName().toStdString();
        return false;
    }
    return true;
}

Folder::Folder()
{
    if (onServer())
        pointAtTestServer(path());
}

std::vector<QString> Folder::files() const
{
    std::vector<QString> out;
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        out.push_back(f);
    return out;
}

RecT makeT(const QString& nome, const QString& data, const QString& tipo, double importo)
{
    RecT r;
    r.nome = nome;
    r.data = data;
    r.tipo = tipo;
    r.importo = importo;
    return r;
}

int createT(const QString& archive, int keyLength)
{
    return VmxCreate(archive, keyLength, 0, 0, 0, schemaT(), RecT::type());
}


void tellParent(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void killAtStep(testhooks::Point point, int n)
{
    testhooks::setHook([point, n](testhooks::Point p, int k) {
        if (p == point && k == n)
            ::raise(SIGKILL);
        return 0;
    });
}

std::string fromParent()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return {};
    return line;
}

Child::Child(const std::string& role, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env)
{
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::setenv("LUMERA_TEST_CHILD", role.c_str(), 1);
        for (const auto& [k, v] : env)
            ::setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        std::string self = "/proc/self/exe";
        argv.push_back(self.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

Child::~Child()
{
    if (in_ >= 0)
        ::close(in_);
    if (pid_ > 0)
        kill();
    if (out_ >= 0)
        ::close(out_);
}

std::string Child::readLine()
{
    for (;;) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        char buf[256];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0)
            return {};
        buffer_.append(buf, size_t(n));
    }
}

void Child::writeLine(const std::string& line)
{
    const std::string l = line + "\n";
    [[maybe_unused]] ssize_t n = ::write(in_, l.data(), l.size());
}

void Child::kill()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int Child::wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace {

using Role = int (*)(const Args&);

// The role this child was started for, once its file has registered it.
Role& roleToRun()
{
    static Role run = nullptr;
    return run;
}

}  // namespace

ChildRole::ChildRole(const char* name, int (*run)(const Args&))
{
    const char* role = std::getenv("LUMERA_TEST_CHILD");
    if (role && std::string(role) == name)
        roleToRun() = run;
}

void runChildRole(int argc, char** argv)
{
    if (!std::getenv("LUMERA_TEST_CHILD"))
        return;
    if (!roleToRun())
        ::_exit(127);
    const int status = roleToRun()(Args(argv + 1, argv + argc));
    std::fflush(stdout);
    ::_exit(status);
}

namespace {

int roleHoldLock(const Args& args)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(args.at(0)), 0, 3, h, QString()) != 0)
        return 1;
    const QString key = QString::fromStdString(args.at(1));
    if (VmxLock(h, key) != 0)
        return 2;
    tellParent("locked");
    for (std::string line; !(line = fromParent()).empty();) {
        if (line == "unlock") {
            VmxUnlock(h, key);
            tellParent("unlocked");
        }
    }
    return 0;
}

int roleHoldOpen(const Args& args)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(args.at(0)), 0, 3, h, QString()) != 0)
        return 1;
    tellParent("open");
    while (!fromParent().empty()) {
    }
    return 0;
}

int roleTryLock(const Args& args)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(args.at(0)), 0, 3, h, QString()) != 0)
        return 1;
    tellParent(std::to_string(VmxLock(h, QString::fromStdString(args.at(1)))));
    return 0;
}

int roleFewFiles(const Args& args)
{
    struct rlimit lim {};
    getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = 40;
    setrlimit(RLIMIT_NOFILE, &lim);
    for (const std::string& a : args) {
        VmxHandle h = 0;
        if (int st = VmxOpen(QString::fromStdString(a), 0, 3, h, QString()); st != 0) {
            tellParent(std::to_string(st));
            return 0;
        }
        RecT r;
        QString iv, pk;
        VmxGet(h, 0, VmxNext, QString(), iv, pk, r);  // the first read opens the -wal and -shm files
    }
    tellParent("all open");
    return 0;
}

int rolePut(const Args& args)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(args.at(0)), 0, 3, h, QString()) != 0)
        return 1;
    const QString key = QString::fromStdString(args.at(1));
    const QString nome = QString::fromStdString(args.at(2));
    tellParent(std::to_string(nome == "-" ? VmxDelete(h, key) : VmxPut(h, key, makeT(nome, "20040101"), VmxWrite)));
    return 0;
}

int roleCount(const Args& args)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(args.at(0)), 0, 3, h, QString()) != 0)
        return 1;
    RecT r;
    QString iv, pk;
    int n = 0;
    while (VmxGet(h, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        ++n;
    tellParent(std::to_string(n));
    return 0;
}

const ChildRole holdLock("holdlock", roleHoldLock);
const ChildRole holdOpen("holdopen", roleHoldOpen);
const ChildRole tryLock("trylock", roleTryLock);
const ChildRole fewFiles("fewfiles", roleFewFiles);
const ChildRole put("put", rolePut);
const ChildRole count("count", roleCount);

}  // namespace

}  // namespace enginetest
