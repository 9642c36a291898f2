#pragma once
// What the files of ComCtrls.h share and nobody else uses.
#include <memory>
#include <vector>

#include "ComCtrls.h"

namespace ComCtrlsDetail {

// Loads riched20.dll for the rich edits; it stays for the process.
void LoadRichEditLibrary();

template <class T>
T* ItemAt(const std::vector<std::unique_ptr<T>>& items, int index)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items[static_cast<size_t>(index)].get();
}

// Each file's classes for form descriptions; ComCtrls.cpp calls them all at once.
void RegisterRichEdit();
void RegisterPageControl();
void RegisterListView();
void RegisterToolBars();

}  // namespace ComCtrlsDetail
