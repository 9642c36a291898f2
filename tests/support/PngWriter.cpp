#include "PngWriter.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstdio>
#include <vector>

#include "Graphics.h"

using Microsoft::WRL::ComPtr;

namespace ts {

namespace {

// COM for the calling thread, for one scope; a thread already in another
// apartment keeps it (RPC_E_CHANGED_MODE) and WIC works there too.
class ComScope {
public:
    ComScope() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(FResult)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT FResult;
};

std::string Failed(const char* step, HRESULT hr)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (0x%08lX)", step, static_cast<unsigned long>(hr));
    return buf;
}

// Top-down rows of 24-bit BGR pixels, each row padded to four bytes as GetDIBits fills them.
struct Pixels {
    UINT width = 0, height = 0, stride = 0;
    std::vector<BYTE> bytes;
};

std::string Encode(const Pixels& px, const std::wstring& path)
{
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    if (FAILED(hr)) return Failed("CoCreateInstance(WICImagingFactory)", hr);
    ComPtr<IWICStream> stream;
    if (FAILED(hr = factory->CreateStream(&stream))) return Failed("CreateStream", hr);
    if (FAILED(hr = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)))
        return Failed("opening the file", hr);
    ComPtr<IWICBitmapEncoder> encoder;
    if (FAILED(hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)))
        return Failed("CreateEncoder(PNG)", hr);
    if (FAILED(hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache))) return Failed("IWICBitmapEncoder::Initialize", hr);
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    if (FAILED(hr = encoder->CreateNewFrame(&frame, &options))) return Failed("CreateNewFrame", hr);
    if (FAILED(hr = frame->Initialize(options.Get()))) return Failed("IWICBitmapFrameEncode::Initialize", hr);
    if (FAILED(hr = frame->SetSize(px.width, px.height))) return Failed("SetSize", hr);
    // The encoder may answer with the nearest format it supports; the rows are only valid as asked.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(hr = frame->SetPixelFormat(&format))) return Failed("SetPixelFormat", hr);
    if (format != GUID_WICPixelFormat24bppBGR) return "the PNG encoder does not take 24-bit BGR pixels";
    if (FAILED(hr = frame->WritePixels(px.height, px.stride, static_cast<UINT>(px.bytes.size()),
                                       const_cast<BYTE*>(px.bytes.data()))))
        return Failed("WritePixels", hr);
    if (FAILED(hr = frame->Commit())) return Failed("committing the frame", hr);
    if (FAILED(hr = encoder->Commit())) return Failed("committing the file", hr);
    return "";
}

bool Report(const std::string& problem, std::string* error)
{
    if (error) *error = problem;
    return problem.empty();
}

}  // namespace

bool SavePng(HBITMAP bitmap, const std::string& path, std::string* error)
{
    BITMAP bm;
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return Report("not a bitmap", error);
    Pixels px;
    px.width = static_cast<UINT>(bm.bmWidth);
    px.height = static_cast<UINT>(bm.bmHeight);
    px.stride = (px.width * 3 + 3) & ~3u;
    px.bytes.resize(static_cast<size_t>(px.stride) * px.height);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;  // negative: top-down rows, as WIC expects them
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    {
        WindowDC screen;
        if (GetDIBits(screen, bitmap, 0, px.height, px.bytes.data(), &bi, DIB_RGB_COLORS) != static_cast<int>(px.height))
            return Report("GetDIBits failed", error);
    }
    int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wpath(n > 0 ? n - 1 : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wpath[0], n);
    std::string problem = Encode(px, wpath);
    if (!problem.empty()) DeleteFileW(wpath.c_str());
    return Report(problem.empty() ? problem : path + ": " + problem, error);
}

bool SaveWindowPng(HWND window, const std::string& path, std::string* error)
{
    RECT r;
    if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) return Report("no window rectangle", error);
    int width = r.right - r.left, height = r.bottom - r.top;
    WindowDC screen;
    MemoryDC mem(screen);
    GdiObject shot(CreateCompatibleBitmap(screen, width, height));
    {
        SelectGuard select(mem, shot.Get());
        // Without a window manager a new window lies on top, so the screen shows it whole.
        BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    }
    return SavePng(static_cast<HBITMAP>(shot.Get()), path, error);
}

}  // namespace ts
