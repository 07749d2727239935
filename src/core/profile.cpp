// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <optional>

namespace profile {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t maxValueBytes = 2047;

// Code page 932: a lead byte and the byte after it form one character,
// whatever that byte is, so a trail byte never counts as "[", "]" or "=".
// A lead byte at the end of the text stands alone.
bool isLead(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::size_t charLength(std::string_view s, std::size_t i)
{
    return isLead(s[i]) && i + 1 < s.size() ? 2 : 1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

// Blanks are single-byte characters, so the end of the text can only be
// found walking forward: a trailing 0x20 may be the trail of a lead byte.
std::string_view trim(std::string_view s)
{
    std::size_t first = npos;
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLength(s, i);
        if (n == 2 || !isBlank(s[i])) {
            if (first == npos)
                first = i;
            last = i + n;
        }
        i += n;
    }
    return first == npos ? std::string_view{} : s.substr(first, last - first);
}

// Position of the first (or the last) single-byte character c.
std::size_t findChar(std::string_view s, char c, bool last)
{
    std::size_t found = npos;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = charLength(s, i);
        if (n == 1 && s[i] == c) {
            found = i;
            if (!last)
                break;
        }
        i += n;
    }
    return found;
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match ignoring the case of ASCII letters; two-byte characters must
// be identical, their trail bytes are never folded.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = charLength(a, i);
        if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : foldAscii(a[i]) != foldAscii(b[i]))
            return false;
        i += n;
    }
    return true;
}

struct Line {
    enum Kind { Blank, Header, Entry };
    std::size_t begin = 0; // first byte of the line
    std::size_t end = 0;   // first byte of its line end
    std::size_t next = 0;  // first byte after its line end
    Kind kind = Blank;
    std::string_view name; // section or key
    std::string_view value;
    bool hasValue = false;
};

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The first byte of the line at pos past its blanks, or a line break when
// it is blank. A blank is one byte, so this byte is never a trail byte.
char firstByte(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isBlank(text[pos]) && !isBreak(text[pos]))
        ++pos;
    return pos < text.size() ? text[pos] : '\n';
}

// Where the line at pos ends and the next begins, without looking into it.
// A run of CR and LF bytes is one line end, so empty lines live inside
// line ends and every byte belongs to some line.
Line boundsAt(std::string_view text, std::size_t pos)
{
    Line line;
    line.begin = pos;
    line.end = pos;
    while (line.end < text.size() && !isBreak(text[line.end]))
        ++line.end;
    line.next = line.end;
    while (line.next < text.size() && isBreak(text[line.next]))
        ++line.next;
    return line;
}

// One line starting at pos.
Line lineAt(std::string_view text, std::size_t pos)
{
    Line line = boundsAt(text, pos);
    const std::string_view content = trim(text.substr(pos, line.end - pos));
    if (content.empty())
        return line;
    const std::size_t close = content.front() == '[' ? findChar(content, ']', true) : npos;
    if (close != npos) {
        line.kind = Line::Header;
        line.name = trim(content.substr(1, close - 1));
        return line;
    }
    const std::size_t equals = findChar(content, '=', false);
    line.kind = Line::Entry;
    line.name = trim(content.substr(0, equals));
    if (equals != npos) {
        line.hasValue = true;
        line.value = trim(content.substr(equals + 1));
    }
    return line;
}

// Length of the first line break in the line's end: CR LF, CR or LF,
// or 0 for a last line without one.
std::size_t firstBreak(std::string_view text, const Line& line)
{
    if (line.end == line.next)
        return 0;
    return text.substr(line.end, 2) == "\r\n" ? 2 : 1;
}

struct Location {
    bool sectionFound = false;
    Line last;                 // last non-blank line of the section
    std::optional<Line> entry; // the first entry named key in it
};

// Only the first section of the name is searched. Lines before the first
// header form a section named "", which exists only if it holds an entry;
// otherwise a "[]" header further down is the first one of that name.
Location locate(std::string_view text, std::string_view section, std::string_view key)
{
    Location at;
    bool inside = section.empty();
    // An entry named key starts with this byte: its name's first, or the
    // "=" of an entry without a name.
    const char keyStart = key.empty() ? '=' : foldAscii(key.front());
    for (std::size_t pos = 0; pos < text.size();) {
        // Most lines of a large file can be passed over by their first
        // byte: outside the section all but headers, inside it all but
        // headers and entries that may be named key.
        const char first = firstByte(text, pos);
        if (first != '[' && (!inside || (!isBreak(first) && foldAscii(first) != keyStart))) {
            Line line = boundsAt(text, pos);
            if (inside) {
                line.kind = Line::Entry;
                at.sectionFound = true;
                at.last = line;
            }
            pos = line.next;
            continue;
        }
        const Line line = lineAt(text, pos);
        pos = line.next;
        if (line.kind == Line::Header) {
            if (at.sectionFound)
                break;
            inside = sameName(line.name, section);
            if (inside) {
                at.sectionFound = true;
                at.last = line;
            }
        } else if (line.kind == Line::Entry && inside) {
            at.sectionFound = true;
            at.last = line;
            if (sameName(line.name, key)) {
                at.entry = line;
                break;
            }
        }
    }
    return at;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && findChar(v, v.front(), true) == v.size() - 1)
        return v.substr(1, v.size() - 2);
    return v;
}

// Never splits a two-byte character, so the result may be one byte short.
std::string cut(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && i + charLength(s, i) <= maxValueBytes)
        i += charLength(s, i);
    return std::string(s.substr(0, i));
}

// Reads the whole regular file; 0 or an errno value. O_NONBLOCK keeps a
// FIFO at the path from blocking the open.
int load(const std::string& path, int flags, std::string& text, struct stat& info)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    // Read straight into text, growing it only if the file grew meanwhile.
    text.assign(error ? 0 : static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    while (!error) {
        if (size == text.size())
            text.resize(std::max<std::size_t>(2 * size, 65536));
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n > 0)
            size += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            error = errno;
    }
    text.resize(size);
    ::close(fd);
    return error;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links at path so that the replace keeps the link and
// changes the file it names. Like the kernel's protected-symlinks rule in
// shared folders, a link owned by another user is not followed.
int resolve(std::string path, std::string& target)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = path; // a missing file is created here
            return 0;
        }
        if (info.st_uid != ::geteuid())
            return EACCES;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0)
            return errno;
        if (n == 0 || static_cast<std::size_t>(n) == sizeof link)
            return ENAMETOOLONG;
        const std::string next(link, static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : folderOf(path) + next;
    }
    return ELOOP;
}

int writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno != EINTR)
            return errno;
        if (n > 0)
            text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

constexpr std::string_view kTempPrefix = ".profile-";
constexpr std::string_view kTempSuffix = ".tmp";

// A writer killed before its rename leaves its temporary file behind;
// remove those of processes that no longer exist, so they cannot pile up.
void removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix))
            continue;
        const std::string_view rest = name.substr(kTempPrefix.size());
        long pid = 0;
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && pid < INT_MAX / 10)
            pid = pid * 10 + (rest[digits++] - '0');
        if (digits == 0 || digits >= rest.size() || rest[digits] != '-' || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Writes text over target's own contents, whole, then cuts it to length
// and makes it durable. A reader may see a mix meanwhile; only for when
// no new file can be made beside target.
int rewriteInPlace(const std::string& target, std::string_view text)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, text);
    if (!error && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    return error;
}

// Writes a new file beside target and renames it over target, so a reader
// sees the old file or the new one, never a mix. old is the replaced
// file's status, or null for a new file (made 0666 less the umask).
int replaceFile(const std::string& target, std::string_view text, const struct stat* old)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = folderOf(target);
    removeStaleTemporaries(folder);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder + std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++)
               + std::string(kTempSuffix);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            // A folder that takes no new file may still hold a file the
            // user may write; it is written where it is.
            return old ? rewriteInPlace(target, text) : error;
        }
    }
    int error = writeAll(fd, text);
    if (!error && old) {
        // Keeping the owner only works for root; anyone else keeps their own.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            error = errno;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable; the new file is in place either way.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

// Serialises the read-modify-replace of writers in one folder, so that two
// programs saving at once cannot drop each other's keys. The folder is
// locked, not the file, because each write replaces the file.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

int store(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    if (path.empty())
        return ENOENT;
    std::string target;
    if (const int error = resolve(path, target))
        return error;
    const FolderLock lock(folderOf(target));
    std::string text;
    struct stat info;
    const int error = load(target, O_NOFOLLOW, text, info);
    if (error && error != ENOENT)
        return error;
    const bool exists = !error;
    // Replacing by rename needs only the folder's permission; a file the
    // user may not write must stay as it is all the same.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;

    const Location at = locate(text, section, key);
    const std::string entry = std::string(key) + "=" + std::string(value) + "\r\n";
    std::string out;
    if (at.entry) {
        // The key keeps its spelling from the file; only the first line
        // break of the line's end is replaced, blank lines after it stay.
        const Line& line = *at.entry;
        // A value that reads back as the one written leaves the file as it
        // is, blanks around "=" and quotes included.
        if (line.hasValue && unquote(line.value) == value)
            return 0;
        const std::string newLine = std::string(line.name) + "=" + std::string(value);
        out = text.substr(0, line.begin) + newLine + "\r\n"
              + text.substr(line.end + firstBreak(text, at.entry.value()));
    } else if (at.sectionFound) {
        // A new key goes right after the section's last non-blank line,
        // not after the empty lines that usually separate it from the next
        // section, so it stays with its section and the spacing is kept.
        const std::size_t pos = at.last.end + firstBreak(text, at.last);
        out = text.substr(0, pos) + (pos == at.last.end ? "\r\n" : "") + entry + text.substr(pos);
    } else {
        const bool open = !text.empty() && text.back() != '\r' && text.back() != '\n';
        out = text + (open ? "\r\n" : "") + "[" + std::string(section) + "]\r\n" + entry;
    }
    return replaceFile(target, out, exists ? &info : nullptr);
}

} // namespace

Snapshot::Snapshot(const std::string& path)
{
    struct stat info;
    const int error = path.empty() ? ENOENT : load(path, 0, text_, info);
    if (error != 0)
        text_.clear();
    error_ = error == ENOENT ? 0 : error;
}

std::string Snapshot::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const Location at = locate(text_, trim(section), trim(key));
    if (at.entry && at.entry->hasValue)
        return cut(unquote(at.entry->value));
    return cut(fallback);
}

std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view fallback)
{
    return Snapshot(path).readString(section, key, fallback);
}

bool writeString(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    // The value keeps its blanks (reading drops them), but a line break
    // would split the entry and could forge other entries.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        errno = EINVAL;
        return false;
    }
    const int error = store(path, trim(section), trim(key), value);
    if (error)
        errno = error;
    return !error;
}

} // namespace profile
