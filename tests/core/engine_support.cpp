#include "engine_support.h"

#include <QDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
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

// In a child the test program runs its role instead of the tests.
int dispatchChild()
{
    const char* role = std::getenv("LUMERA_TEST_CHILD");
    if (!role)
        return 0;
    Args args;
    if (FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
        std::string all;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            all.append(buf, n);
        std::fclose(f);
        size_t pos = 0;
        while (pos < all.size()) {
            const size_t end = all.find('\0', pos);
            args.push_back(all.substr(pos, end - pos));
            pos = end == std::string::npos ? all.size() : end + 1;
        }
        if (!args.empty())
            args.erase(args.begin());
    }
    static const std::map<std::string, int (*)(const Args&)> roles = {
        {"holdlock", roleHoldLock}, {"holdopen", roleHoldOpen}, {"trylock", roleTryLock},
        {"count", roleCount},       {"put", rolePut},           {"fewfiles", roleFewFiles},       {"units", roleUnits},       {"postings", rolePostings}};
    auto it = roles.find(role);
    std::fflush(stdout);
    ::_exit(it == roles.end() ? 127 : it->second(args));
}

[[maybe_unused]] const int dispatched = dispatchChild();

}  // namespace

}  // namespace enginetest
