// Identifiers of the services the request layer knows (see AIFServiceFactory).
#pragma once

// The application server; every endpoint of the application uses it.
inline constexpr const char* kAIFServiceTvl = "kAIFServiceTvl";
// The public map-directions web API (no endpoint uses it).
inline constexpr const char* kAIFServiceGoogleMapAPIDirections =
    "kAIFServiceGoogleMapAPIDirections";
