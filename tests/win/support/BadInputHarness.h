#pragma once

#include "tests/win/support/Canvas.h"
#include "tests/win/support/ControlProbes.h"
#include "tests/win/support/WindowDriver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace bad_input
{
using pp::test::Canvas;
using pp::test::ProbeImageButton;
using pp::test::ProbeLinkLabel;
using pp::test::ProbeShadedButton;
using pp::test::PumpFor;

// A modeless dialog with one control of each kind attached.
class BadInputDialog : public CDialog
{
public:
    BadInputDialog();
    ~BadInputDialog() override;

    // Shown and active; FALSE when the window could not be made.
    BOOL Open();
    // Sends STN_CLICKED for the label as the static control itself would.
    void ClickLink();

    ProbeImageButton m_button;
    ProbeShadedButton m_shaded;
    ProbeLinkLabel m_link;
    // Runs just before the controls are attached: setters called on controls without a window.
    std::function<void(BadInputDialog&)> m_beforeAttach;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// One row of a table: an operation with a wrong input and the checks of its result.
template <class Subject> struct Row
{
    const char* label;
    std::function<void(Subject&)> run;
};

// A fresh icon made in memory, 32 x 32, owned by whoever it is given to.
HICON MakeIcon();
// A handle of the right type that names no object.
template <class Handle> Handle BogusHandle()
{
    return reinterpret_cast<Handle>(static_cast<UINT_PTR>(0x00BAD000));
}
// A fresh cursor made in memory, owned by whoever it is given to.
HCURSOR MakeCursor();
// True while the handle still names a live icon.
bool IconAlive(HICON hIcon);
// The smallest rectangle holding every pixel that differs from the canvas's fill; empty when
// none does.
RECT ChangedBounds(const Canvas& canvas, COLORREF fill);

// A visible top-level window of this thread that nothing should invalidate: a repaint asked of
// a control without a window would otherwise reach every window.
class BystanderWindow
{
public:
    BystanderWindow();
    ~BystanderWindow();
    BystanderWindow(const BystanderWindow&) = delete;
    BystanderWindow& operator=(const BystanderWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Paints whatever is pending, so that only later invalidation counts.
    void Validate();
    bool Invalidated() const;

private:
    HWND m_hwnd;
};

// Runs each row on a fresh control without a window, which must not make one.
template <class Subject, std::size_t N> void RunWithoutAWindow(const Row<Subject> (&rows)[N])
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        Subject subject;
        row.run(subject);
        EXPECT_EQ(subject.GetSafeHwnd(), nullptr);
    }
}

// Runs each row on a fresh control without a window: none may invalidate a bystander.
template <class Subject, std::size_t N>
void ExpectNoOtherWindowRepainted(const Row<Subject> (&rows)[N])
{
    BystanderWindow other;
    ASSERT_NE(other.Handle(), nullptr);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        other.Validate();
        ASSERT_FALSE(other.Invalidated());
        Subject subject;
        row.run(subject);
        EXPECT_FALSE(other.Invalidated()) << "another window was invalidated";
    }
}

// Bytes set to a pattern around a region handed to the code under test: any byte of the
// pattern found changed afterwards is a write out of bounds.
class GuardedBuffer
{
public:
    explicit GuardedBuffer(std::size_t size, char fill = '\0');
    char* Data() { return m_bytes.data() + kGuard; }
    std::size_t Size() const { return m_size; }
    // Empty when every guard byte is intact; else where the first changed byte lies.
    std::string GuardDamage() const;

private:
    static constexpr std::size_t kGuard = 64;
    static constexpr char kPattern = '\x5A';
    std::size_t m_size;
    std::string m_bytes;
};
} // namespace bad_input
