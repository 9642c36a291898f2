#include "PngWriter.h"

#include <gtest/gtest.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <vector>

#include "Graphics.h"
#include "TestSupport.h"

using Microsoft::WRL::ComPtr;

namespace {

// A 3 x 2 picture: an odd width pads each row, distinct colours show swapped channels or rows.
const COLORREF kColours[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                 {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0x12, 0x34, 0x56)}};

// Reads a picture file back through WIC's decoder as rows of BGRA pixels.
struct Decoded {
    UINT width = 0, height = 0;
    GUID container = {};
    std::vector<BYTE> bgra;
    COLORREF At(UINT x, UINT y) const
    {
        const BYTE* p = &bgra[(y * width + x) * 4];
        return RGB(p[2], p[1], p[0]);
    }
};

Decoded Decode(const std::string& path)
{
    Decoded d;
    ComPtr<IWICImagingFactory> factory;
    EXPECT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    if (!factory) return d;
    std::wstring wpath(path.begin(), path.end());
    ComPtr<IWICBitmapDecoder> decoder;
    EXPECT_HRESULT_SUCCEEDED(
        factory->CreateDecoderFromFilename(wpath.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder));
    if (!decoder) return d;
    decoder->GetContainerFormat(&d.container);
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    EXPECT_HRESULT_SUCCEEDED(decoder->GetFrame(0, &frame));
    EXPECT_HRESULT_SUCCEEDED(factory->CreateFormatConverter(&converter));
    if (!frame || !converter) return d;
    EXPECT_HRESULT_SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                                   nullptr, 0, WICBitmapPaletteTypeCustom));
    converter->GetSize(&d.width, &d.height);
    d.bgra.resize(static_cast<size_t>(d.width) * d.height * 4);
    EXPECT_HRESULT_SUCCEEDED(
        converter->CopyPixels(nullptr, d.width * 4, static_cast<UINT>(d.bgra.size()), d.bgra.data()));
    return d;
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    void TearDown() override { CoUninitialize(); }
    ts::TempDir dir;
};

TEST_F(PngWriterTest, PixelsSurviveTheRoundTrip)
{
    WindowDC screen;
    GdiObject bitmap(CreateCompatibleBitmap(screen, 3, 2));
    {
        MemoryDC mem(screen);
        SelectGuard select(mem, bitmap.Get());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) SetPixel(mem, x, y, kColours[y][x]);
    }
    std::string path = dir / "picture.png", error = "unset";
    ASSERT_TRUE(ts::SavePng(static_cast<HBITMAP>(bitmap.Get()), path, &error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ts::ReadFileBytes(path).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    Decoded d = Decode(path);
    EXPECT_TRUE(IsEqualGUID(d.container, GUID_ContainerFormatPng));
    ASSERT_EQ(d.width, 3u);
    ASSERT_EQ(d.height, 2u);
    for (UINT y = 0; y < 2; ++y)
        for (UINT x = 0; x < 3; ++x) EXPECT_EQ(d.At(x, y), kColours[y][x]) << "pixel " << x << "," << y;
}

TEST_F(PngWriterTest, AFailureSaysWhyAndLeavesNoFile)
{
    WindowDC screen;
    GdiObject bitmap(CreateCompatibleBitmap(screen, 4, 4));
    std::string path = dir / "missing folder\\picture.png", error;
    EXPECT_FALSE(ts::SavePng(static_cast<HBITMAP>(bitmap.Get()), path, &error));
    EXPECT_NE(error.find("opening the file"), std::string::npos) << error;
    EXPECT_FALSE(ts::Exists(path));

    error.clear();
    EXPECT_FALSE(ts::SavePng(nullptr, dir / "none.png", &error));
    EXPECT_EQ(error, "not a bitmap");
    EXPECT_FALSE(ts::Exists(dir / "none.png"));
}

}  // namespace
