/*
 * Declares the one call that registers the pickup components.
 */
#pragma once

void RegisterPickupsComponents();
