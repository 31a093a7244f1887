#pragma once

#include <pathpicker/framework/AfxMsgMap.h>
#include <pathpicker/framework/AfxTypes.h>

// Base of every class with a message map.
class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of this class's map (and its bases') for a command or
    // control notification; TRUE when one handled it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for message (and, for commands, code and id) in this
    // class's map or a base's, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Calls an entry's handler with msg; FALSE when the handler declined.
    BOOL InvokeEntry(const AFX_MSGMAP_ENTRY& entry, const MSG& msg, LRESULT& result)
    {
        return entry.nSig(*this, entry.pfn, msg, result);
    }
};
